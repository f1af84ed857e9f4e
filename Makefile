# Two commands for a new machine: `make run` and `make test`.
BUILD_DIR ?= build/release
SAN_DIR ?= build/sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

PREFIX ?= /usr/local

.PHONY: deps build run test test-release test-sanitize build-sanitize fuzz clean install uninstall package \
	deps-windows windows test-windows windows-package

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	bash scripts/run-demo.sh $(BUILD_DIR)

# Installs the programs, the BIOS, the demo and the desktop files under PREFIX.
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Removes what the last install wrote; saves and settings stay.
uninstall:
	cmake --build $(BUILD_DIR) --target uninstall

# The Debian package, palimar_<version>_<arch>.deb in $(BUILD_DIR).
package: build
	cd $(BUILD_DIR) && cpack -G DEB

test-release: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

build-sanitize: deps
	cmake -S . -B $(SAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPALIMAR_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SAN_DIR) -j $(JOBS)

test-sanitize: build-sanitize
	cd $(SAN_DIR) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

test: test-release test-sanitize

# libFuzzer targets (clang), each run FUZZ_SECONDS on corpora seeded from the release build.
FUZZ_SECONDS ?= 60
fuzz: build
	bash fuzz/run.sh $(FUZZ_SECONDS) $(BUILD_DIR)

# Windows: cross-built with mingw-w64 into build/windows, tested under Wine (a fresh prefix per run).
WINDOWS_DIR ?= build/windows

deps-windows:
	@bash scripts/install-deps.sh windows

windows: deps-windows
	cmake -S . -B $(WINDOWS_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchains/mingw-w64-x86_64.cmake $(CMAKE_FLAGS)
	cmake --build $(WINDOWS_DIR) -j $(JOBS)

# The Linux runner that the Windows runner's frame hashes are compared with.
test-windows: windows deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target palimar-headless
	bash scripts/test-windows.sh $(WINDOWS_DIR) $(BUILD_DIR) $(JOBS)

# The Windows zip: $(WINDOWS_DIR)/Palimar-<version>-windows-x64.zip with the programs, the BIOS,
# the demo and a README.
windows-package: windows
	bash scripts/windows-package.sh $(WINDOWS_DIR)

clean:
	rm -rf build
