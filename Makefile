# The two set-up commands: `make run` (build and play) and `make test`.
JOBS ?= $(shell nproc)

.PHONY: deps web-tools run game server server-run server-bench test check native-test bench fuzz fuzz-test web web-run web-test web-e2e web-bench format tidy clean

# Each tree's compile lines carry its name, since `make test` builds trees
# side by side.
RELEASE_BUILD = NINJA_STATUS='[release %f/%t] ' cmake --build --preset release -j $(JOBS)
TEST_BUILD = NINJA_STATUS='[test %f/%t] ' cmake --build --preset test -j $(JOBS)
FUZZ_BUILD = NINJA_STATUS='[fuzz %f/%t] ' cmake --build --preset fuzz -j $(JOBS)

# The libFuzzer targets and the writers of their seed corpora (build/fuzz).
FUZZ_TARGETS = fuzz_nrbf_reader nrbf_seed_corpus fuzz_save_record save_seed_corpus \
  fuzz_save_readers fuzz_server_http server_seed_corpus

deps:
	@tools/install-deps.sh

game: deps
	cmake --preset release
	$(RELEASE_BUILD) --target tessivane

run: game
	./build/release/src/tessivane $(ARGS)

# The saved-games server (docs/sync.md), on 127.0.0.1:8150 with its SQLite
# file in build/server-run/ (SERVER_PORT=N for another port).
SERVER_PORT ?= 8150
server: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target tessivane-server

server-run: server
	mkdir -p build/server-run
	./build/release/src/tessivane-server --host 127.0.0.1 --port $(SERVER_PORT) \
	  --store sqlite:build/server-run/saves.db $(ARGS)

# The WebAssembly tree (build/web): the page, the command line and the core
# test suites, compiled once for all three. emscripten's JS optimizer needs
# Debian's node modules on NODE_PATH.
WEB_BUILD = NINJA_STATUS='[web %f/%t] ' NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)
# The page in headless chromium against the desktop game's headless
# screenshot (pictures in build/web-e2e).
PAGE_TEST = node tools/web/page-test.mjs build/web/site build/release/src/tessivane tests/e2e/scripts build/web-e2e

# Everything: the native suites (sanitizers), the fuzz targets' bounded
# runs, the optimised game (it warns differently; `make run` stays built),
# the same core suites in WebAssembly under node and the web page driven in
# headless chromium. Three chains run side by side, each a tree's build then
# its suites: native-test, fuzz-test, and web-test (whose optimised game
# waits for the small fuzz tree, so that two trees compile at a time). Their
# lines interleave; each compile line names its tree.
test: deps web-tools
	@$(MAKE) --no-print-directory -j3 native-test fuzz-test web-test TESSIVANE_TEST_CHAINS=1
ifdef TESSIVANE_TEST_CHAINS
game: fuzz
endif

# The test tree (build/test: debug, address and undefined-behaviour
# sanitizers) and every suite of it, end-to-end runs included.
native-test: deps
	cmake --preset test
	$(TEST_BUILD)
	ctest --preset test -j $(JOBS)

# The quick suites while working: the test tree built, its suites run but
# the end-to-end ones (`ctest --preset check`).
check: deps
	cmake --preset test
	$(TEST_BUILD)
	ctest --preset check -j $(JOBS)

# The saved-games server's load: 1,000 players saving every 30 s, on SQLite
# and on PostgreSQL (docs/performance.md).
server-bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS) --target server_load tessivane-server
	./build/bench/bench/server_load --store sqlite
	./build/bench/bench/server_load --store postgres

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	tools/run-benchmarks.sh build/bench

fuzz: deps
	cmake --preset fuzz
	$(FUZZ_BUILD) --target $(FUZZ_TARGETS)

# Each fuzz target for a bounded time from its seed corpus.
fuzz-test: fuzz
	ctest --preset fuzz -j $(JOBS)

# The game as a web page in build/web (index.html, canvas.js, the program's
# JavaScript and WebAssembly with the data files inside, the fonts).
web: deps
	cmake --preset web
	$(WEB_BUILD) --target tessivane-web tessivane-web-page

# Serves the page on http://127.0.0.1:8080/ (HOST=0.0.0.0 to reach it from
# a phone on the same network; PORT=N for another port).
HOST ?= 127.0.0.1
PORT ?= 8080
web-run: web
	node tools/web/serve-cli.mjs build/web/site $(PORT) $(HOST)

# The browser tooling from npm (puppeteer-core; it downloads no browser).
web-tools: deps
	@[ -d tools/web/node_modules/puppeteer-core ] || \
	  (cd tools/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)

# The web part of `make test` alone: the core test suites in WebAssembly
# under node (all but the big-integer suite, whose oracle GMP has no web
# build, and the whole-program checks that run the native executable or
# mono), then the page end to end.
web-test: deps web-tools game
	cmake --preset web
	$(WEB_BUILD)
	ctest --preset web -j $(JOBS)
	$(PAGE_TEST)

web-e2e: web web-tools game
	$(PAGE_TEST)

# The web build's figures: a scene frame in WebAssembly under node beside
# the native one (the same states, the same harness and warm-up, run
# alternately three times), the page's program compressed, and the page
# opened on a phone profile: first frame and bytes of a first and a repeat
# open, over the local network and "Fast 3G".
web-bench: web web-tools
	$(WEB_BUILD) --target bench_scene_frame_wasm
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS) --target scene_frame_timed
	@for run in 1 2 3; do \
	  echo "--- native, run $$run"; build/bench/bench/scene_frame_timed || exit 1; \
	  echo "--- WebAssembly (node), run $$run"; \
	  node --no-experimental-fetch build/web/bench/web/bench_scene_frame_wasm.js || exit 1; \
	done
	@echo "--- the page's program: $$(brotli -q 11 -c build/web/tessivane.wasm | wc -c) bytes brotli, $$(gzip -9 -c build/web/tessivane.wasm | wc -c) gzip"
	@echo "--- the page opened on a phone profile (CPU 4x slower)"
	node tools/web/phone-bench.mjs build/web/site 3

format:
	git ls-files -co --exclude-standard -- '*.cpp' '*.hpp' | xargs clang-format -i

tidy:
	cmake --preset test
	run-clang-tidy-14 -p build/test -quiet -extra-arg=-Wno-unknown-warning-option src/

clean:
	rm -rf build
