# Set-up, build and test of Kerno on Debian 12.
#   make run    install what is missing, build, start the program
#   make test   install what is missing, build, run every test (headless)
#   make install  install what is missing, build, install into PREFIX
#                 (default /usr/local; sudo when PREFIX is not writable)
# The install step uses apt-get as root, or through sudo for a normal user,
# and installs only packages that are not there yet.

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX     ?= /usr/local

PACKAGES = cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n poppler-utils \
           libgl-dev libbenchmark-dev fonts-liberation ccache

.PHONY: deps build run test test-sanitize bench install clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  echo "Installing:$$missing"; \
	  $$SUDO apt-get update && $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/app/kerno

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKERNO_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The programs into PREFIX/bin, the desktop entry and its icon into PREFIX/share.
install: build
	@dir="$(PREFIX)"; while [ ! -d "$$dir" ]; do dir=$$(dirname "$$dir"); done; \
	if [ -w "$$dir" ]; then SUDO=""; else SUDO="sudo"; fi; \
	$$SUDO cmake --install $(BUILD) --prefix "$(PREFIX)"

bench: build
	./$(BUILD)/bench/kerno-bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
