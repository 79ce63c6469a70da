# Frelka Desktop: one entry point for both halves.
#   make run    install what is missing, build, start the program
#   make test   install, build, run every test
#   make demo   start the fixture service and the program built against it
#   make bench  run the benchmarks (figures go into docs/benchmarks.md)

SHELL := /bin/bash
ROOT := $(abspath .)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Two build variants: "app" talks to the real services; "fixture" talks to the
# local fixture service (tests and the demo) and trusts its throwaway CA.
FIXTURE_HTTPS_PORT ?= 18443
FIXTURE_HTTP_PORT ?= 18080
FIXTURE_ORIGIN := https://127.0.0.1:$(FIXTURE_HTTPS_PORT)
FIXTURE_TLS := $(ROOT)/build/fixture/tls
# Every base URL goes to the fixture service, at the paths of
# fixtures/base-urls.json (the development proxy reads the same list).
FIXTURE_ENV := \
  FRELKA_FIXTURE_ORIGIN=$(FIXTURE_ORIGIN) \
  FRELKA_MAP_TILES_API_KEY=fixture-key \
  FRELKA_CA_BUNDLE=$(FIXTURE_TLS)/ca.pem \
  FRELKA_WEBVIEW_TRUSTED_CERTIFICATE=$(FIXTURE_TLS)/server.pem \
  FRELKA_WEBVIEW_TRUSTED_HOST=127.0.0.1 \
  FRELKA_ALLOW_AUTOMATION=true

export FIXTURE_HTTPS_PORT FIXTURE_HTTP_PORT FIXTURE_TLS

.PHONY: all deps deps-run run test demo bench clean FORCE \
        ui-app native-app ui-fixture native-fixture ui-clear native-clear fixture-tls \
        typecheck test-unit test-native test-browser test-window install package test-package

all: native-app

deps:
	@tools/install-deps.sh

# Only what building and running the program need (no test tools).
deps-run:
	@tools/install-deps.sh run

# --- settings ---------------------------------------------------------------
build/app/settings.json: FORCE
	@node tools/settings.mjs $@

build/fixture/settings.json: FORCE
	@env $(FIXTURE_ENV) node tools/settings.mjs $@

# The clear interface variant as a tester build against the fixture service
# (developer tools only with ?developer=1).
build/clear/settings.json: FORCE
	@env $(FIXTURE_ENV) FRELKA_UI_VARIANT=clear FRELKA_RUNTIME_PROFILE=tester node tools/settings.mjs $@

fixture-tls:
	@tools/make-test-ca.sh $(FIXTURE_TLS)

# --- user interface ---------------------------------------------------------
# Built again only when a source or the settings changed, so an unchanged tree
# does not re-embed the interface and relink the program.
UI_SOURCES := $(shell find ui -type f) package-lock.json tsconfig.json tools/settings.mjs
ui-app ui-fixture ui-clear: ui-%: build/%/dist/index.html
build/%/dist/index.html: build/%/settings.json $(UI_SOURCES)
	@FRELKA_SETTINGS_FILE=$(ROOT)/build/$*/settings.json FRELKA_OUT_DIR=$(ROOT)/build/$*/dist \
	  npx vite build --config ui/vite.config.ts --logLevel warn
	@touch $@

# --- native program ---------------------------------------------------------
# The native tests are built with the fixture variant only: `make run` needs none.
NATIVE_TESTS_app := OFF
NATIVE_TESTS_fixture := ON
NATIVE_TESTS_clear := OFF
native-app native-fixture native-clear: native-%: ui-%
	@cmake -S native -B build/$*/native -DCMAKE_BUILD_TYPE=Release -DFRELKA_BUILD_TESTS=$(NATIVE_TESTS_$*) \
	  -DFRELKA_SETTINGS_FILE=$(ROOT)/build/$*/settings.json \
	  -DFRELKA_DIST_DIR=$(ROOT)/build/$*/dist > /dev/null
	@cmake --build build/$*/native -j $(JOBS)

native-fixture: fixture-tls
native-clear: fixture-tls

# A tester build against the fixture service: the developer panel's browser
# and window tests open it with developer=1.
build/tester/settings.json: FORCE
	@env $(FIXTURE_ENV) FRELKA_RUNTIME_PROFILE=tester node tools/settings.mjs $@

.PHONY: ui-tester native-tester
ui-tester: build/tester/dist/index.html
native-tester: ui-tester fixture-tls
	@cmake -S native -B build/tester/native -DCMAKE_BUILD_TYPE=Release -DFRELKA_BUILD_TESTS=OFF \
	  -DFRELKA_SETTINGS_FILE=$(ROOT)/build/tester/settings.json \
	  -DFRELKA_DIST_DIR=$(ROOT)/build/tester/dist > /dev/null
	@cmake --build build/tester/native -j $(JOBS)
test-browser: ui-tester
test-window: native-tester
test-browser: ui-clear
test-window: native-clear

# --- installing and packaging -----------------------------------------------
# The program for the real services, with its launcher, metainfo and icons.
PREFIX ?= /usr/local
install: native-app
	DESTDIR=$(DESTDIR) cmake --install build/app/native --prefix $(PREFIX)

# A Debian package of the same, in build/package/.
package: native-app
	rm -f build/package/*.deb
	cd build/app/native && cpack -G DEB -B $(ROOT)/build/package

# --- everyday commands ------------------------------------------------------
run: deps-run
	@$(MAKE) --no-print-directory native-app
	./build/app/native/frelka-desktop

demo: deps
	@$(MAKE) --no-print-directory native-fixture
	@tools/demo.sh

test: deps
	@$(MAKE) --no-print-directory typecheck test-unit native-fixture native-clear
	@$(MAKE) --no-print-directory test-native test-browser test-window test-package
	@echo "All tests passed."

typecheck:
	npx tsc --noEmit -p tsconfig.json

# Time handling must not depend on the machine's zone: run the unit suite in two
# zones on either side of UTC.
test-unit:
	TZ=America/New_York npx vitest run --config vitest.config.ts
	TZ=Asia/Tokyo npx vitest run --config vitest.config.ts

test-native:
	cd build/fixture/native && ctest --output-on-failure -j $(JOBS)

test-browser:
	FRELKA_DIST_DIR=$(ROOT)/build/fixture/dist npx vitest run --config vitest.browser.config.ts

test-window:
	FRELKA_BINARY=$(ROOT)/build/fixture/native/frelka-desktop \
	  xvfb-run -a -s "-screen 0 1280x1024x24" npx vitest run --config vitest.window.config.ts

# The Debian package: fields, dependencies, files, installed into a scratch
# root and started there.
test-package: package native-fixture
	xvfb-run -a -s "-screen 0 1280x1024x24" sh tests/package/package_test.sh \
	  build/package/frelka-desktop_*.deb \
	  build/fixture/native/frelka-x11-window

bench: deps
	@$(MAKE) --no-print-directory native-app native-fixture
	@for b in bench/*.sh; do echo "== $$b"; bash "$$b" || exit 1; done

clean:
	rm -rf build dist

FORCE:
