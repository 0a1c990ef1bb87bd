// The shared table of number texts under the web edition's C++ library: the
// same digits as the desktop's, or a list of the cases that differ.
#include "numtexttable.h"

#include <cstdio>

int main()
{
    const auto failures = kerno::test::numberTextFailures();
    for (const auto& c : failures)
        std::printf("FAIL %s: got [%s], expected [%s]\n", c.what.c_str(), c.got.c_str(), c.expected.c_str());
    const auto all = kerno::test::numberTextCases().size();
    std::printf("%zu passed, %zu failed\n", all - failures.size(), failures.size());
    return failures.empty() ? 0 : 1;
}
