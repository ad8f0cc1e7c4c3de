# The two commands of the README: `make run` and `make test`. Both install what is missing.
PACKAGES := cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev qt6-svg-dev \
            qt6-translations-l10n libgl-dev libxlsxwriter-dev libgtest-dev libgmock-dev \
            libbenchmark-dev libmuparser-dev fonts-dejavu-core xvfb xauth xdotool \
            python3-openpyxl poppler-utils ghostscript libgif-dev imagemagick \
            libdeflate-dev python3-pyatspi at-spi2-core dbus-daemon
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc)
BUILD_TYPE ?= Release
FUZZ_SECONDS ?= 20
FUZZ_JOBS ?= 4

.PHONY: all deps build run test check-layers test-asan test-clang test-tsan bench bench-drag bench-typing fuzz fuzz-build fuzz-long fuzz-corpus clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build build -j $(JOBS)

run: build
	build/bin/zeichwerk

test: build check-layers fuzz
	cd build && ctest --output-on-failure -j $(JOBS)

# Every file of src/ includes only what its place allows (cmake/check_layers.cmake).
check-layers: build
	cmake --build build --target check-layers

# Debug build with AddressSanitizer and UndefinedBehaviorSanitizer, the whole suite.
test-asan: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZW_SANITIZE=ON -DZW_WITH_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

# The whole suite built with clang (the compiler the fuzz build uses), its warnings errors too.
test-clang: deps
	CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DZW_WITH_BENCH=OFF
	cmake --build build-clang -j $(JOBS)
	cd build-clang && ctest --output-on-failure -j $(JOBS)

# The frame collection's tests (label "collection") under ThreadSanitizer, without Qt.
test-tsan: deps
	cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZW_TSAN=ON \
	  -DZW_WITH_QT=OFF -DZW_WITH_BENCH=OFF
	cmake --build build-tsan -j $(JOBS) --target animation_tests
	cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -L collection

# libFuzzer targets (clang). `make fuzz` (part of `make test`) runs each for a short bounded
# time on its seed corpus.
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZW_FUZZ=ON -DZW_WITH_QT=OFF -DZW_WITH_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	FUZZ_SECONDS=$(FUZZ_SECONDS) tests/fuzz/run_all.sh build-fuzz/bin

# Longer runs: each target for FUZZ_SECONDS (default 900) on FUZZ_JOBS cores, its corpus kept
# in build-fuzz/corpus/ from run to run, crashes in build-fuzz/findings/. `make fuzz-corpus`
# then folds what they found, minimised, into the seed corpora of the repository.
fuzz-long: fuzz-build
	FUZZ_SECONDS=$(if $(filter file,$(origin FUZZ_SECONDS)),900,$(FUZZ_SECONDS)) \
	  FUZZ_JOBS=$(FUZZ_JOBS) tests/fuzz/run_all.sh build-fuzz/bin long

fuzz-corpus: fuzz-build
	tests/fuzz/minimise_corpus.sh build-fuzz/bin build-fuzz/corpus

bench: build
	build/bin/zeichwerk-bench

# Export speed against gnuplot (installed here, not for the tests).
bench-export: build
	@dpkg-query -W -f='$${Status}' gnuplot-nox 2>/dev/null | grep -q "ok installed" || \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends gnuplot-nox
	bench/export_vs_gnuplot.sh build

# CPU per 10-pixel drag move of the real program under Xvfb against a plain rasteriser.
bench-drag: build
	bench/drag_vs_floor.sh build

# Keystroke to painted frame with the typing preview, beside taking the text and a cold redraw.
bench-typing: build
	build/bin/zeichwerk-typing-bench

# Installation (PREFIX, DESTDIR as usual) and the Debian package; check-package unpacks the
# package into a scratch root and runs the programs from there.
PREFIX ?= /usr/local
install: build
	cmake --install build --prefix $(PREFIX)

package: build
	cd build && cpack -G DEB

# Tools check-package uses besides the build's own (hardening-check is in devscripts).
CHECK_PACKAGES := desktop-file-utils devscripts
check-package: package
	@$(MAKE) --no-print-directory deps PACKAGES="$(CHECK_PACKAGES)"
	packaging/check_package.sh build

clean:
	rm -rf build build-asan build-clang build-tsan build-fuzz
