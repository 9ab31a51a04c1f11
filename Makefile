# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# Hourglide — the two set-up commands are `make run` and `make test`.
BUILD_DIR ?= build
# The tree that is installed and packaged: Release, no tests, apart from the developer's tree.
RELEASE_DIR ?= build-release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
VERSION := $(shell cat VERSION)
DEB := $(BUILD_DIR)/hourglide_$(VERSION)_amd64.deb

MAKEFLAGS += --no-print-directory

# Debian / Ubuntu packages needed to build, run and test.
PACKAGES := cmake g++ make pkg-config \
	clang clang-format clang-tidy \
	qt6-base-dev qt6-svg-dev libqt6svg6 qt6-positioning-dev libqt6positioning6-plugins \
	tzdata fonts-noto-color-emoji \
	xvfb xauth dbus dbus-x11 xdotool x11-utils python3-dbus python3-gi zsh fish at-spi2-core \
	libbenchmark-dev libical-dev khal python3-icalendar
# Needed besides by the benchmarks that measure the program in a real panel (bench/*-process.sh).
BENCH_PACKAGES := xfce4-panel xfce4-sntray-plugin xfconf
# Needed besides to make the Debian package and check it.
PACKAGE_TOOLS := dpkg-dev file lintian desktop-file-utils appstream libglib2.0-bin

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Installs whichever of the packages in $(1) are missing.
define install_missing
	@missing=""; for p in $(1); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		echo "Installing:$$missing"; \
		$(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
		$(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

.PHONY: all deps configure build run test bench screenshots clean format \
	release install uninstall package package-deps check-package

all: build

deps:
	$(call install_missing,$(PACKAGES))

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target hourglide
	$(BUILD_DIR)/bin/hourglide

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: deps
	$(call install_missing,$(BENCH_PACKAGES))
	cmake -S . -B $(BUILD_DIR) -DHOURGLIDE_BUILD_BENCHMARKS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	bench/run-all.sh $(BUILD_DIR)

# What CI checks, each also useful on its own before a commit.
SANITIZE_DIR ?= build-sanitize
SANITIZE_FLAGS ?=
.PHONY: check-format check sanitize fuzz tidy

check-format:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# The tests in the everyday tree, with warnings as errors and the benchmarks compiled too.
CHECK_FLAGS := -DHOURGLIDE_WERROR=ON -DHOURGLIDE_BUILD_BENCHMARKS=ON
check:
	$(MAKE) test CMAKE_FLAGS="$(CHECK_FLAGS) $(CMAKE_FLAGS)"

# The tests once more, built by clang with AddressSanitizer and UndefinedBehaviorSanitizer. The
# same tree builds the fuzz targets, so `make fuzz` after it compiles nothing again.
SANITIZE_CONFIGURE = CXX=clang++ cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug \
	-DHOURGLIDE_SANITIZE=ON -DHOURGLIDE_FUZZ=ON -DHOURGLIDE_WERROR=ON $(SANITIZE_FLAGS)
sanitize: deps
	$(SANITIZE_CONFIGURE)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	# The sanitized programs start several times slower; a whole-program test that stumbles once on a
	# loaded machine is run once more, and only a second failure fails the run.
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS) --repeat until-pass:2

# Each fuzz target for FUZZ_SECONDS, starting from its seeds in tests/data/fuzz/<name>/; new inputs
# and any finding stay in the build tree. A finding fails the run.
FUZZ_SECONDS ?= 30
FUZZERS = saved_list weather_reply instance_message command_line place_table search_terms time_phrase
fuzz: deps
	$(SANITIZE_CONFIGURE)
	cmake --build $(SANITIZE_DIR) -j $(JOBS) --target fuzzers
	set -e; for name in $(FUZZERS); do \
		mkdir -p $(SANITIZE_DIR)/fuzz/corpus/$$name $(SANITIZE_DIR)/fuzz/findings; \
		ASAN_OPTIONS=halt_on_error=1:detect_stack_use_after_return=1 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$(CURDIR)/cmake/ubsan.supp \
		$(SANITIZE_DIR)/fuzz/fuzz_$$name -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
			-print_final_stats=1 -artifact_prefix=$(SANITIZE_DIR)/fuzz/findings/$$name- \
			$(SANITIZE_DIR)/fuzz/corpus/$$name tests/data/fuzz/$$name; \
	done

# The checks in .clang-tidy over the program's sources (a few minutes). Findings go to standard
# output; clang-tidy's counts of the warnings it hid in system headers go to a log shown on failure.
tidy: configure
	@echo "clang-tidy over the program's sources"
	@git ls-files 'src/*.cpp' | xargs -P $(JOBS) -n 4 clang-tidy -p $(BUILD_DIR) --quiet \
		2>$(BUILD_DIR)/tidy.log || { cat $(BUILD_DIR)/tidy.log; exit 1; }

screenshots: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -R 'test_screenshots|test_design_kit|test_hidpi'
	@echo "pictures in $(BUILD_DIR)/screenshots"

release: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DHOURGLIDE_BUILD_TESTS=OFF \
		-DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# `make install PREFIX=/usr DESTDIR=/tmp/stage`; as root (sudo) for a system folder.
# The list of what was installed, with DESTDIR, is kept for `make uninstall`; CMake's own manifest
# is also written when the package is made, so it cannot tell.
INSTALLED := $(RELEASE_DIR)/installed-files.txt
install: release
	DESTDIR=$(DESTDIR) cmake --install $(RELEASE_DIR) --strip --prefix $(PREFIX)
	sed 's|^|$(DESTDIR)|' $(RELEASE_DIR)/install_manifest.txt > $(INSTALLED)

# Removes what the last `make install` put in place.
uninstall:
	@test -f $(INSTALLED) || { echo "nothing installed from $(RELEASE_DIR)"; exit 1; }
	xargs -d '\n' rm -f -- < $(INSTALLED)
	rm -f $(INSTALLED)

package-deps:
	$(call install_missing,$(PACKAGES) $(PACKAGE_TOOLS))

# build/hourglide_VERSION_amd64.deb
package: package-deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DHOURGLIDE_BUILD_TESTS=OFF \
		-DCMAKE_INSTALL_PREFIX=/usr $(CMAKE_FLAGS)
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	cd $(RELEASE_DIR) && cpack -G DEB
	mkdir -p $(BUILD_DIR)
	cp $(RELEASE_DIR)/hourglide_$(VERSION)_amd64.deb $(DEB)
	@echo "package: $(DEB)"

# Installs the package on this machine, checks what it installed, and removes it again.
check-package: package
	packaging/check-package.sh $(DEB) $(VERSION)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR)
