# Two entry points: `make run` starts the program, `make test` runs the test suite.
# Both install what is missing on a Debian 12 machine, then build.
BUILD ?= build
TYPE ?= Release
DATA ?= data
JOBS ?= $(shell nproc)

.PHONY: run test deps build bench clean

run: build
	mkdir -p $(DATA)
	[ -f $(DATA)/manual.pdf ] || cp $(BUILD)/manual.pdf $(DATA)/ 2>/dev/null || true
	cd $(DATA) && ../$(BUILD)/karvento

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

deps:
	scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE)
	cmake --build $(BUILD) -j $(JOBS)

bench: build
	$(BUILD)/karvento_bench

clean:
	rm -rf $(BUILD)
