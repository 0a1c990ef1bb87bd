# Set-up, build and test of Kerno on Debian 12.
#   make run    install what is missing, build, start the program
#   make test   install what is missing, build, run every test (headless)
#   make install  install what is missing, build, install into PREFIX
#                 (default /usr/local; sudo when PREFIX is not writable)
#   make web    install what is missing, build the web edition into
#               build-web/site (Emscripten; no Qt)
# The install step uses apt-get as root, or through sudo for a normal user,
# and installs only packages that are not there yet.

BUILD      ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD  ?= build-web
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX     ?= /usr/local

PACKAGES = cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n poppler-utils \
           libgl-dev libbenchmark-dev fonts-liberation ccache emscripten chromium \
           xvfb xauth twm xfonts-base libxcb1-dev
# Installed only when their command is missing, so that a Node.js installed
# another way (which brings its own npm) is kept.
COMMAND_PACKAGES = node:nodejs npm:npm

# Emscripten's optimiser finds Debian's acorn here also when another Node.js
# stands first on the PATH.
WEB_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: deps build run test test-sanitize bench install clean web web-test-deps

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	for cp in $(COMMAND_PACKAGES); do \
	  command -v $${cp%%:*} >/dev/null 2>&1 || missing="$$missing $${cp#*:}"; \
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

# The desktop suite, then the web edition's: its number texts under
# Emscripten's C++ library and the page in headless Chromium, compared with
# the desktop build.
test: build web web-test-deps
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(WEB_BUILD) && ctest --output-on-failure
	@echo "Web edition, measured in the browser test:"; cat $(WEB_BUILD)/test-output/speed.txt

# The web edition: a static site in $(WEB_BUILD)/site.
web: deps
	$(WEB_ENV) emcmake cmake -S web -B $(WEB_BUILD) -DKERNO_DESKTOP_BUILD=$(abspath $(BUILD))
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# The browser test's Node packages, exactly as locked (puppeteer-core drives
# the system's Chromium and downloads no browser).
web-test-deps: deps
	cd web/tests && npm ci --no-audit --no-fund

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
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD)
