# Quorvel: the two commands a fresh Debian 12 machine needs are `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
SAMPLE := $(BUILD_DIR)/bin/sample.qvl

.PHONY: all deps configure build test run package clean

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

clean:
	rm -rf $(BUILD_DIR)
