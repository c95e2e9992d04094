# Two entry points: `make run` starts the program, `make test` runs the test suite; `make fleet DATA=folder`
# first fills a new folder with a generated fleet to run the program over. Each installs what is missing on
# a Debian 12 machine, then builds.
# SANITIZE=1 builds the tests (no benchmarks, no picture tools) in Debug under AddressSanitizer and UBSan,
# in build-sanitize unless BUILD says otherwise, and runs them: any report fails its test
# (tests/support/test_main.cpp).
SANITIZE ?=
ifeq ($(SANITIZE),1)
BUILD ?= build-sanitize
TYPE := Debug
OPTIONS := -DKARVENTO_SANITIZE=ON -DKARVENTO_BENCH=OFF -DKARVENTO_PICTURE_TOOLS=OFF
endif
BUILD ?= build
TYPE ?= Release
DATA ?= data
FLEET ?= --vehicles 200 --years 10 --seed 1
JOBS ?= $(shell nproc)

.PHONY: run fleet test deps configure build bench bench-table clean

# Builds the program and its user guide only; DATA may be relative or absolute.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target karvento user_guide
	mkdir -p "$(DATA)"
	cp -u $(BUILD)/manual.pdf "$(DATA)/"
	cd "$(DATA)" && "$(abspath $(BUILD))/karvento"

# Builds the fleet generator and writes a fleet into DATA, a folder that holds no table files yet; FLEET
# holds the generator's flags.
fleet: configure
	cmake --build $(BUILD) -j $(JOBS) --target fixturegen
	"$(BUILD)/fixturegen" --dir "$(DATA)" $(FLEET)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

deps:
	scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) $(OPTIONS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

bench: build
	$(BUILD)/karvento_bench

# Runs the benchmarks three times and remakes the README's table of figures from the run.
bench-table: build
	$(BUILD)/karvento_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
		--benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json
	scripts/bench_table.py $(BUILD)/bench.json README.md

clean:
	rm -rf $(BUILD)
