# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# Hourglide — the two set-up commands are `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

# Debian / Ubuntu packages needed to build, run and test.
PACKAGES := cmake g++ make pkg-config \
	clang clang-format clang-tidy \
	qt6-base-dev qt6-svg-dev libqt6svg6 qt6-positioning-dev libqt6positioning6-plugins \
	tzdata fonts-noto-color-emoji \
	xvfb xauth dbus dbus-x11 xdotool x11-utils python3-dbus python3-gi \
	libbenchmark-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build run test bench screenshots clean format

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		echo "Installing:$$missing"; \
		$(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
		$(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/app/hourglide

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD_DIR) -DHOURGLIDE_BUILD_BENCHMARKS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	bench/run-all.sh $(BUILD_DIR)

# What CI checks, each also useful on its own before a commit.
SANITIZE_DIR ?= build-sanitize
SANITIZE_FLAGS ?=
.PHONY: check-format check sanitize tidy

check-format:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# The tests in the everyday tree, with warnings as errors and the benchmarks compiled too.
check: deps
	cmake -S . -B $(BUILD_DIR) -DHOURGLIDE_WERROR=ON -DHOURGLIDE_BUILD_BENCHMARKS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The tests once more, built by clang with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	CXX=clang++ cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DHOURGLIDE_SANITIZE=ON \
		-DHOURGLIDE_WERROR=ON $(SANITIZE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# The checks in .clang-tidy over the program's sources (slow: a few minutes).
tidy: configure
	git ls-files 'src/*.cpp' | xargs -P $(JOBS) -n 4 clang-tidy -p $(BUILD_DIR) --quiet

screenshots: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -R 'test_screenshots|test_toolkit_adapter'
	@echo "pictures in $(BUILD_DIR)/screenshots"

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR)
