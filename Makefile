# The two documented commands:
#   make run    installs what is missing, builds and starts the game
#   make test   installs what is missing, builds and runs every test, plainly
#               and again with the address and undefined-behaviour sanitizers
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan

.PHONY: run test deps build test-plain test-sanitized bench art clean

run: build
	./$(BUILD)/game/tarn

test: test-plain test-sanitized

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The sanitized suite runs headless (no X display): the end-to-end tests,
# which need one, and the fuzz test, which carries its own sanitizers, run in
# the plain suite.
test-sanitized: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTARN_SANITIZE=ON \
	  -DTARN_BUILD_BENCH=OFF -DTARN_BUILD_TOOLS=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE "e2e|fuzz"

bench: build
	bash bench/run.sh $(BUILD)

# Regenerates content/*.png from the artwork generator, byte for byte.
art: deps
	bash scripts/make-art.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
