# Quorvel: the two commands a fresh Debian 12 machine needs are `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
SAMPLE := $(BUILD_DIR)/bin/sample.qvl

.PHONY: all deps configure build test run package bench clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja; \
	fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Only what the window needs: the program, its own help and the sample.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target quorvel quorvel_own_help quorvel_sample_help
	@bash scripts/run.sh $(BUILD_DIR)

# The Debian package, $(BUILD_DIR)/quorvel_VERSION_ARCH.deb.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

# The scale benchmarks in a Release build of their own, then the table of
# every operation's ratio to its floor (not part of `make test`).
# BENCH_SIZES=1000,100000 leaves the million-item cases out.
BENCH_DIR ?= build-bench
BENCH_SIZES ?= 1000,100000,1000000
bench: deps
	@if [ ! -f $(BENCH_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF; \
	fi
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target scale_bench
	@python3 bench/ratio_table.py $(BENCH_DIR)/bench/scale_bench $(BENCH_DIR)/bench --sizes $(BENCH_SIZES)

clean:
	rm -rf $(BUILD_DIR)
