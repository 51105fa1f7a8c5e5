# A thin front for the CMake presets. `make run` plays the game and `make test` checks it.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
MATCHES ?= 100
WANDERINGS ?= 200
SOURCES = $(shell find $(wildcard src tests tools bench fuzz) -name node_modules -prune -o \
                       \( -name '*.h' -o -name '*.cpp' \) -print)

# $(call build,preset,targets)
build = { test -f build/$(1)/build.ninja || cmake --preset $(1); } && \
        cmake --build build/$(1) -j $(JOBS) $(if $(2),--target $(2))

.PHONY: run screens release test test-threads sim check format bench fuzz packages clean

release: packages
	@$(call build,release)

run: packages
	@$(call build,release,content tilehaven tilehaven-standin)
	@STANDIN_VARY="$(VARY)" tools/run.sh build/release/bin $(ARGS)

screens: packages
	@$(call build,release,content tilehaven-sim)
	@for language in loc_en loc_cn loc_tw; do \
	  mkdir -p build/screens/$$language && (cd build/screens/$$language && $(CURDIR)/build/release/bin/tilehaven-sim \
	    --script $(CURDIR)/tests/scripts/screens.txt --language $$language $(ARGS)) || exit 1; \
	done

test: check tests/peer/node_modules
	@$(call build,asan)
	ctest --preset asan -j $(JOBS)

test-threads: packages tests/peer/node_modules
	@$(call build,tsan,threaded_tests)
	ctest --preset tsan -j $(JOBS)

sim: packages
	@$(call build,release,content tilehaven-sim)
	@{ for mode in normal swap bloodbath; do \
	     echo "--matches $(MATCHES) --mode $$mode $(ARGS)"; echo "--matches $(MATCHES) --mode $$mode --faults $(ARGS)"; \
	     echo "--matches $(MATCHES) --mode $$mode --faults --vary $(or $(VARY),all) $(ARGS)"; \
	   done; echo "--wanderings $(WANDERINGS) $(WANDER_ARGS)"; echo "--wanderings $(WANDERINGS) --faults $(WANDER_ARGS)"; \
	   echo "--wanderings $(WANDERINGS) --vary $(or $(VARY),all) $(WANDER_ARGS)"; } | \
	  xargs -P $(JOBS) -I {} sh -c 'report=$$(build/release/bin/tilehaven-sim {}); \
	    status=$$?; printf "%s\n%s\n" "{}" "$$report"; exit $$((status != 0))'

check: packages
	@clang-format-19 --dry-run --Werror $(SOURCES)
	@python3 -m unittest -q tools/checks/check_floors_test.py
	@python3 tools/checks/check_floors.py

format: packages
	@clang-format-19 -i $(SOURCES)

bench: packages
	@$(call build,release,tilehaven-bench)
	build/release/bin/tilehaven-bench $(ARGS)

fuzz: packages
	@$(call build,fuzz,fuzzers)
	@for name in $(basename $(notdir $(wildcard fuzz/*.cpp))); do \
	  mkdir -p build/fuzz/corpus/$$name && \
	  build/fuzz/bin/fuzz_$$name -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/ \
	    build/fuzz/corpus/$$name $$(ls -d fuzz/seeds/$$name 2>/dev/null) || exit 1; \
	done

packages:
	@tools/install_packages.sh

tests/peer/node_modules: tests/peer/package-lock.json | packages
	cd tests/peer && npm ci --no-audit --no-fund
	@touch $@

clean:
	rm -rf build
