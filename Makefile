# The two set-up commands: `make run` (build and play) and `make test`.
JOBS ?= $(shell nproc)

.PHONY: deps run game test bench fuzz format tidy clean

deps:
	@tools/install-deps.sh

game: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target tessivane

run: game
	./build/release/src/tessivane $(ARGS)

test: deps
	@# The optimised build warns differently: keep `make run` building too.
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target tessivane
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	tools/run-benchmarks.sh build/bench

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_nrbf_reader nrbf_seed_corpus fuzz_save_record save_seed_corpus

format:
	git ls-files -co --exclude-standard -- '*.cpp' '*.hpp' | xargs clang-format -i

tidy:
	cmake --preset test
	run-clang-tidy-14 -p build/test -quiet -extra-arg=-Wno-unknown-warning-option src/

clean:
	rm -rf build
