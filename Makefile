# SPDX-License-Identifier: GPL-3.0-or-later
# Set-up, build, test and benchmark commands; see README.md.
BUILD_DIR := build
JOBS := $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
SANITIZER_DIR := $(CURDIR)/tests/sanitizers
CTEST := QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j $(JOBS)

# Every sanitizer report halts the test that made it, so any report fails the run.
# The suppression files hold only what Qt's uninstrumented libraries need, each entry
# with its reason.
ASAN_ENV := ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:strict_init_order=1 \
	LSAN_OPTIONS=suppressions=$(SANITIZER_DIR)/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
TSAN_ENV := TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(SANITIZER_DIR)/tsan.supp:print_suppressions=0

# Sanitizer and fuzz builds keep asserts (Debug); the sanitizer block of CMakeLists.txt
# adds -O1. The benchmarks are built and run in build/ only.
SANITIZE_FLAGS := -DCMAKE_BUILD_TYPE=Debug -DTARVENIX_BUILD_BENCH=OFF $(CMAKE_FLAGS)
FUZZ_FLAGS := -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DTARVENIX_SANITIZE=fuzzer \
	-DTARVENIX_BUILD_GUI=OFF -DTARVENIX_BUILD_BENCH=OFF -DTARVENIX_TEST_PARTS=fuzz
FUZZ_TARGETS := fuzz_settings fuzz_parsefloat fuzz_parseinteger fuzz_replaceall
# The program and its tests cross-built for 64-bit Windows with MinGW-w64, the window on the
# Win32 API alone; GoogleTest is compiled from Debian's sources, as no GoogleTest for
# Windows is installed. Of the benchmarks only the pace program is built there (no Google
# Benchmark for Windows).
WINDOWS_FLAGS := -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	-DCMAKE_BUILD_TYPE=Release -DTARVENIX_BUILD_GUI=ON -DTARVENIX_TOOLKIT=win32 \
	-DTARVENIX_GTEST_SOURCE_DIR=/usr/src/googletest
# Runs of the sight table and its floor that make pace and pace-windows take.
PACE_RUNS := 3

.PHONY: all deps deps-windows build run test test-release check test-asan test-tsan test-windows \
	windows run-windows windows-package test-windows-package fuzz \
	tidy format-check ci bench pace pace-windows package lint-package clean

all: build

deps:
	@scripts/install-deps

deps-windows:
	@scripts/install-deps-windows

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -x $(BUILD_DIR)/tarvenix ]; then $(BUILD_DIR)/tarvenix; \
	else echo "The window does not exist yet: build/tarvenix was not built."; fi

# The quick proof that the program works on this machine: the Release build and the whole
# suite. The sanitizer suites and the other gates are `make check`.
test: build
	$(CTEST) --test-dir $(BUILD_DIR)

test-release: test

# Every gate CI runs beyond `make test`, each timed (scripts/check).
check:
	scripts/check

test-asan: deps
	cmake -S . -B build-asan -DTARVENIX_SANITIZE=address $(SANITIZE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	$(ASAN_ENV) $(CTEST) --test-dir build-asan

test-tsan: deps
	cmake -S . -B build-tsan -DTARVENIX_SANITIZE=thread $(SANITIZE_FLAGS)
	cmake --build build-tsan -j $(JOBS)
	$(TSAN_ENV) $(CTEST) --test-dir build-tsan

# build-windows/tarvenix.exe: one statically linked program that needs no DLL beyond those
# every Windows has.
windows: deps-windows
	cmake -S . -B build-windows $(CMAKE_FLAGS) $(WINDOWS_FLAGS)
	cmake --build build-windows -j $(JOBS) --target tarvenix

# The Windows program under Wine, with the build's own Wine prefix, on this desktop.
run-windows: windows
	scripts/run-windows build-windows

# The Windows build and its tests under Wine, the window's on a virtual X screen.
test-windows: deps-windows
	cmake -S . -B build-windows $(CMAKE_FLAGS) $(WINDOWS_FLAGS)
	cmake --build build-windows -j $(JOBS)
	JOBS=$(JOBS) scripts/run-windows-tests build-windows

# The Windows download, an installer and a portable ZIP, from the Windows program: in
# build-windows/, named by the version of CMakeLists.txt.
windows-package: windows
	cmake --build build-windows --target windows-package

# The installer tried under Wine: installed, started, installed over, uninstalled.
test-windows-package: windows-package
	scripts/try-windows-installer build-windows

# libFuzzer targets built with clang in their own folder, each run for FUZZ_SECONDS.
fuzz: deps
	cmake -S . -B build-fuzz $(FUZZ_FLAGS)
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	scripts/run-fuzzers build-fuzz

# clang-tidy over the sources of build/ (its compile database and generated headers).
tidy: build
	JOBS=$(JOBS) scripts/run-clang-tidy $(BUILD_DIR)

# Every C++ file as .clang-format asks.
format-check: deps
	scripts/check-format

# Everything CI runs, each stage timed.
ci:
	.ci/run

bench: build
	$(BUILD_DIR)/tarvenix_bench --benchmark_out=$(BUILD_DIR)/bench.json --benchmark_out_format=json

# The 10 ms pause and the default sight table against its serial floor, on Linux and under
# Wine; each run of job and floor takes about 30 s. The job runs in a window of the toolkit:
# on Linux on Qt's offscreen screen, under Wine on a virtual X screen.
pace: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tarvenix_pace
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/tarvenix_pace $(PACE_RUNS)

pace-windows: deps-windows
	cmake -S . -B build-windows $(CMAKE_FLAGS) $(WINDOWS_FLAGS)
	cmake --build build-windows -j $(JOBS) --target tarvenix_pace
	scripts/run-windows-pace build-windows $(PACE_RUNS)

# The Debian package is built in a folder of its own from the program alone, without the
# tests; its name is printed by cpack at the end. dpkg-dev lets dpkg-shlibdeps give the
# Depends their versions; lintian checks the package.
package:
	@scripts/install-deps dpkg-dev lintian
	cmake -S . -B $(BUILD_DIR)-package -DCMAKE_BUILD_TYPE=Release -DTARVENIX_BUILD_BENCH=OFF \
		-DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR)-package --target tarvenix -j $(JOBS)
	rm -f $(BUILD_DIR)-package/*.deb
	cd $(BUILD_DIR)-package && cpack -G DEB

# Debian's checker on the package just built: any error or warning fails.
lint-package: package
	lintian --fail-on error,warning --display-info $(BUILD_DIR)-package/*.deb

clean:
	rm -rf build build-*
