# The two set-up-and-go commands of the README, and their parts.
#   make run    installs what is missing, builds the player, runs it on the bundled data (PLAYER_ARGS: its options)
#   make test   installs what is missing, builds, runs the whole test suite
#   make bench  builds and runs the benchmarks
#   make sanitize  the test suite again in an address and undefined-behaviour sanitizer build
#   make lint   clang-tidy over the project's sources
#   make fuzz   builds the fuzz targets with clang's libFuzzer and runs each for FUZZ_SECONDS

BUILD ?= build
SANITIZE_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=
PLAYER_ARGS ?=
APT_PACKAGES := g++ cmake make nlohmann-json3-dev libfmt-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev ninja-build clang-tidy openjdk-17-jdk-headless libedit-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_FLAGS ?=
FUZZ_APT_PACKAGES := clang libclang-rt-dev
FUZZ_TARGETS := $(patsubst fuzz/%_fuzz.cpp,%,$(wildcard fuzz/*_fuzz.cpp))

.PHONY: deps fuzz-deps configure build run test bench sanitize lint fuzz clean

# $(call install-missing,PACKAGES): apt-get installs those of PACKAGES that are not installed.
define install-missing
	@missing=""; \
	for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
endef

deps:
	$(call install-missing,$(APT_PACKAGES))

fuzz-deps:
	$(call install-missing,$(FUZZ_APT_PACKAGES))

# Ninja when it is there; a build folder keeps the generator it was first configured with.
generator = $(if $(wildcard $(1)/CMakeCache.txt),,$(if $(shell command -v ninja),-G Ninja))

configure: deps
	cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what the player needs (its libraries, the generated clips, the Java double), not the tests
# or the benchmarks.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target prank-player
	./$(BUILD)/prank-player $(PLAYER_ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/prank-bench

sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) $(call generator,$(SANITIZE_BUILD)) -DCMAKE_BUILD_TYPE=Debug -DPRANK_SANITIZE=ON -DPRANK_WERROR=ON -DPRANK_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# clang-tidy with the checks of .clang-tidy over the project's own sources (not part of CI).
lint: configure
	git ls-files '*.cpp' | xargs clang-tidy -p $(BUILD) --quiet

# Each target runs for FUZZ_SECONDS on its corpus in $(FUZZ_BUILD)/corpus/NAME (the committed seeds
# copied over what earlier runs found), with the tokens of fuzz/dict/NAME.dict; what it finds goes to
# $(FUZZ_BUILD)/findings/NAME/. Every target runs, then the run fails if any of them found something.
# FUZZ_FLAGS go to every libFuzzer run.
fuzz: deps fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) $(call generator,$(FUZZ_BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DPRANK_FUZZ=ON -DPRANK_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target prank_fuzz_targets
	@failed=""; \
	for t in $(FUZZ_TARGETS); do \
	  rm -rf $(FUZZ_BUILD)/findings/$$t; mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/findings/$$t; \
	  cp fuzz/corpus/$$t/* $(FUZZ_BUILD)/corpus/$$t/; \
	  echo "== $$t: $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ./$(FUZZ_BUILD)/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=25 \
	      -artifact_prefix=$(FUZZ_BUILD)/findings/$$t/ -dict=fuzz/dict/$$t.dict $(FUZZ_FLAGS) $(FUZZ_BUILD)/corpus/$$t \
	      > $(FUZZ_BUILD)/findings/$$t/log.txt 2>&1 || failed="$$failed $$t"; \
	  grep -E "^#[0-9]+" $(FUZZ_BUILD)/findings/$$t/log.txt | tail -n 1; \
	  grep -E "^SUMMARY" $(FUZZ_BUILD)/findings/$$t/log.txt | sort | uniq -c; \
	  if ls $(FUZZ_BUILD)/findings/$$t | grep -qvx log.txt; then failed="$$failed $$t"; fi; \
	done; \
	failed=$$(echo $$failed | tr ' ' '\n' | sort -u | xargs); \
	if [ -n "$$failed" ]; then echo "fuzzing found faults in: $$failed (see $(FUZZ_BUILD)/findings/)"; exit 1; fi

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
