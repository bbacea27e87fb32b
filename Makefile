# The documented commands:
#   make run      installs what is missing for the game, builds the game alone
#                 and starts it
#   make game     the same without starting it (what a source install needs)
#   make test     installs what is missing, builds and runs every test, plainly
#                 and again with the address and undefined-behaviour sanitizers,
#                 then builds the web page and plays it in headless chromium
#   make check    builds and runs the headless unit tests only (the quick loop)
#   make package  builds the Debian package build-pkg/tarn_<version>_<arch>.deb
#   make web      builds the game as a static web folder, build-web/site
#   make serve-web  serves that folder on http://127.0.0.1:8080 for trying it
#   make bench-web  prints the web page's figures
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
PKG_BUILD ?= build-pkg
WEB_BUILD ?= build-web
WEB_PORT ?= 8080

.PHONY: run game test check package deps build test-plain test-sanitized bench art clean web serve-web test-web bench-web

# make run and make game share build/ with make check and make test. They
# configure it without the tests, benchmarks and tools, which would need the
# test toolchain and take most of the build, and build only the game; the
# others turn those back on. Each side names every switch, since the build
# folder keeps the last values; switching regenerates the build files and
# recompiles nothing, so the game is built once for both.
GAME_ONLY = -DTARN_BUILD_TESTS=OFF -DTARN_BUILD_BENCH=OFF -DTARN_BUILD_TOOLS=OFF
EVERYTHING = -DTARN_BUILD_TESTS=ON -DTARN_BUILD_BENCH=ON -DTARN_BUILD_TOOLS=ON

run: game
	./$(BUILD)/game/tarn

game:
	bash scripts/install-deps.sh game
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(GAME_ONLY)
	cmake --build $(BUILD) -j $(JOBS) --target tarn

test: test-plain test-sanitized test-web

deps:
	bash scripts/install-deps.sh all

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(EVERYTHING)
	cmake --build $(BUILD) -j $(JOBS)

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The sanitized suite runs headless (no X display): the end-to-end tests,
# which need one, and the fuzz test, which carries its own sanitizers, run in
# the plain suite, and so do the packaging tests, which build their own
# packages.
test-sanitized: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTARN_SANITIZE=ON \
	  -DTARN_BUILD_BENCH=OFF -DTARN_BUILD_TOOLS=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE "e2e|fuzz|packaging"

# The quick loop while working on the code: the unit tests of every source
# folder, headless, in the same build folder as `make build`, which only
# builds what they need (the game for its no-display test, the artwork
# generator for the check that it redraws the committed images). Leaves out
# the soak, fuzz, end-to-end and packaging tests, which `make test` runs.
UNIT_TESTS = library_tests board_tests presentation_tests game_tests tools_tests tarn tarn_art
check: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(EVERYTHING)
	cmake --build $(BUILD) -j $(JOBS) --target $(UNIT_TESTS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE "soak|fuzz|e2e|packaging"

# The Debian package: Debian's games layout and build flags, the build folders
# mapped out of the binary, and every time stamp taken from the date of the
# changelog's last entry, as dpkg-buildpackage does, so that each build of
# the same source gives the same bytes, from a clone or from an export
# without git (scripts/source-date-epoch.sh; it runs first, so that a source
# without a date stops before the build). CPack writes the modes of its
# temporary archives, which follow the umask, into the package's ar headers,
# so it runs under umask 022, as dpkg-buildpackage does.
DEB_BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	@bash scripts/source-date-epoch.sh >/dev/null
	cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
	  -DTARN_GAMES_LAYOUT=ON -DTARN_REPRODUCIBLE=ON \
	  -DTARN_BUILD_TESTS=OFF -DTARN_BUILD_BENCH=OFF -DTARN_BUILD_TOOLS=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_BUILDFLAGS) CXXFLAGS) $$($(DEB_BUILDFLAGS) CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_BUILDFLAGS) LDFLAGS)"
	cmake --build $(PKG_BUILD) -j $(JOBS)
	epoch=$$(bash scripts/source-date-epoch.sh) && cd $(PKG_BUILD) && umask 022 && SOURCE_DATE_EPOCH=$$epoch cpack

# The web build: Debian's emscripten, and the libraries built for it from
# Debian's source packages once (scripts/web-deps.sh keeps them in a cache
# outside the clone). Debian's node looks for its modules in
# /usr/share/nodejs only when told to; emscripten's optimising link needs one.
web:
	bash scripts/install-deps.sh web
	deps=$$(bash scripts/web-deps.sh $(WEB_BUILD)/deps | tail -n 1) && \
	  NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	    -DTARN_WEB_DEPS=$$deps >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target tarn

# The page played in Debian's headless chromium (tests/web/run.sh), and held
# against the desktop's pictures of the same seeds, which tarn_first_frame
# draws from the desktop build in build/ (after make test's desktop suites,
# only linked again).
test-web: deps web
	bash scripts/install-deps.sh web-test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(EVERYTHING)
	cmake --build $(BUILD) -j $(JOBS) --target tarn_first_frame
	bash tests/web/run.sh $(WEB_BUILD)/site $(BUILD)/tools/tarn_first_frame

# The page's figures: sizes, time to the first frame, CPU at rest against a
# page that only clears a WebGL canvas.
bench-web: web
	bash scripts/install-deps.sh web-test
	bash bench/web_cost.sh $(WEB_BUILD)

serve-web: web
	@echo "tarn at http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/site

bench: build
	bash bench/run.sh $(BUILD)

# Regenerates content/*.png and packaging/icons/*.png from the artwork
# generator, byte for byte.
art: deps
	bash scripts/make-art.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PKG_BUILD) $(WEB_BUILD)
