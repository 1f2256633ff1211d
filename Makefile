# Quorvel: the two commands a fresh Debian 12 machine needs are `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
SAMPLE := $(BUILD_DIR)/bin/sample.qvl

SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_RUNS ?=
FUZZ_TARGETS ?= helpfile viewer markdown export codepage
comma := ,

.PHONY: all deps configure build test check-format tidy check-sanitize fuzz fuzz-seeds run package bench bench-realinput clean translations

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

# Every C++ file of the tree as .clang-format lays it out (nothing is changed).
check-format: deps
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

# The checks of .clang-tidy over every translation unit of the build
# (compile_commands.json in $(BUILD_DIR)), any finding an error.
tidy: configure
	@python3 scripts/tidy.py $(BUILD_DIR) $(JOBS)

# The whole suite built with AddressSanitizer and UBSan in its own folder;
# the valgrind runs are left out there.
check-sanitize: deps
	@if [ ! -f $(SANITIZE_DIR)/build.ninja ]; then \
	  cmake -S . -B $(SANITIZE_DIR) -G Ninja -DQUORVEL_SANITIZE=ON -DQUORVEL_BENCHMARKS=OFF; \
	fi
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets built with clang, each run for FUZZ_SECONDS from the
# checked-in seeds; new inputs go to $(FUZZ_DIR)/corpus, findings to
# $(FUZZ_DIR)/findings (keep a reproducer under fuzz/regressions/TARGET/).
# A campaign: FUZZ_JOBS workers per target side by side, FUZZ_RUNS
# executions per target in all (FUZZ_SECONDS=0 lifts the time bound), for
# the targets in FUZZ_TARGETS (see scripts/fuzz.sh).
fuzz:
	@bash scripts/install-deps.sh --fuzz
	@if [ ! -f $(FUZZ_DIR)/build.ninja ]; then \
	  cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DQUORVEL_FUZZ=ON \
	    -DBUILD_TESTING=OFF -DQUORVEL_BENCHMARKS=OFF; \
	fi
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target quorvel_fuzzers
	@for t in $(FUZZ_TARGETS); do \
	  bash scripts/fuzz.sh $(FUZZ_DIR) $$t $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_RUNS) || exit 1; \
	done

# Writes the seed corpus again with the program's own writers.
fuzz-seeds: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target fuzz_seeds
	@rm -rf fuzz/corpus && $(BUILD_DIR)/bin/fuzz_seeds fuzz/corpus

# Brings translations/*.ts up to date with the strings of the sources (new
# ones come in unfinished, dropped ones go); translate them, e.g. in Qt
# Linguist, and commit the .ts files.
translations: configure
	@cmake --build $(BUILD_DIR) --target update_translations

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

# The main window's interactive commands with real X input (not part of
# `make test`): the offscreen cases of scale_bench first, then the real
# quorvel and qvl-view of the same Release build on an Xvfb of their own,
# driven with xdotool and read back through AT-SPI (bench/realinput.py),
# each row beside its offscreen one. Debian's Python holds the AT-SPI bindings.
REALINPUT_ROUNDS ?= 7
REALINPUT_PYTHON ?= /usr/bin/python3
INTERACTIVE_CASES := BM_(Window(ExpandAll|CollapseAll|AddTopic|DeleteTopic|ChangeLevel|MoveTopic|ClickText|TypeKey|Undo[A-Za-z]+)|Floor(ViewerExpand|ViewerCollapse|ListInsert|SetPlainText|TypeKey))
bench-realinput: deps
	@if [ ! -f $(BENCH_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF; \
	fi
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target scale_bench quorvel qvl-view qvl
	@$(BENCH_DIR)/bench/scale_bench '--benchmark_filter=$(INTERACTIVE_CASES)/($(subst $(comma),|,$(BENCH_SIZES)))/' \
	  --benchmark_out_format=json --benchmark_out=$(BENCH_DIR)/interactive.json
	@$(REALINPUT_PYTHON) bench/realinput.py $(BENCH_DIR)/bin --sizes $(BENCH_SIZES) --rounds $(REALINPUT_ROUNDS) \
	  --offscreen $(BENCH_DIR)/interactive.json --json $(BENCH_DIR)/realinput.json

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
