# Builds OpenSSL, curl, {fmt} and GoogleTest for Windows from Debian's source packages.
# Each set of versions is built once, into the cache; build/windows-libraries links to it.

# apt with source lists and state of its own, so the system's configuration stays as it is.
source_apt() {
  local tool=$1 state=$WAYPOST_CACHE/apt
  shift
  "$tool" -o Dir::Etc::SourceList="$state/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache" "$@"
}

update_source_lists() {
  local state=$WAYPOST_CACHE/apt
  mkdir -p "$state/lists/partial" "$state/cache"
  [[ -n $(apt-get indextargets 'Origin: Debian') ]] || quietly as_root apt-get update || true
  apt-get indextargets --format 'deb-src $(REPO_URI) $(RELEASE) main' 'Origin: Debian' |
    sort --unique >"$state/sources.list"
  quietly source_apt apt-get update
}

build_with_cmake() {
  local source=$1 prefix=$2 work
  shift 2
  work=$(mktemp --directory --tmpdir="$PWD")
  cmake -S "$source" -B "$work" -G Ninja --toolchain "$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@"
  cmake --build "$work" --target install
}

build_openssl() {
  source_apt apt-get source --download-only --tar-only openssl
  mkdir openssl
  tar --extract --file openssl_*.orig.tar.gz --directory openssl --strip-components=1
  cd openssl
  # No configuration file and no loadable module: nothing on the player's disk can add code.
  ./Configure mingw64 --cross-compile-prefix=x86_64-w64-mingw32- --prefix="$1" --libdir=lib \
    no-shared no-module no-dso no-engine no-autoload-config no-legacy no-tests -ffunction-sections
  make --jobs="$(nproc)" build_libs
  make install_dev
  cd ..
}

build_curl() {
  source_apt apt-get source curl
  build_with_cmake curl-*/ "$1" -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DHTTP_ONLY=ON \
    -DCURL_USE_OPENSSL=ON -DCURL_DISABLE_OPENSSL_AUTO_LOAD_CONFIG=ON \
    -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none -DCURL_ZLIB=OFF -DCURL_USE_LIBSSH2=OFF \
    -DCURL_USE_LIBPSL=OFF -DUSE_LIBIDN2=OFF -DCURL_DISABLE_NTLM=ON
}

build_fmt() {
  source_apt apt-get source fmtlib
  build_with_cmake fmtlib-*/ "$1" -DFMT_DOC=OFF -DFMT_TEST=OFF
}

build_googletest() { build_with_cmake /usr/src/googletest "$1"; }

provide_windows_libraries() {
  local key prefix
  key=$({
    dpkg-query --show openssl libcurl4 googletest g++-mingw-w64-x86-64-posix
    cat "${BASH_SOURCE[0]}"
  } | sha256sum | cut -c1-12)
  prefix=$WAYPOST_CACHE/windows-$key

  if [[ ! -e $prefix/complete ]]; then
    step "Building the Windows libraries (once, a few minutes)"
    update_source_lists
    local work library
    work=$(mktemp --directory)
    for library in openssl curl fmt googletest; do
      # A shell of its own: `quietly` tests the status, which would switch off `set -e` here.
      quietly bash -c "source scripts/lib/common.sh; source '${BASH_SOURCE[0]}'
        cd '$work'; build_$library '$prefix'"
    done
    rm -rf "$work"
    touch "$prefix/complete"
  fi
  mkdir -p build
  ln --symbolic --force --no-dereference "$prefix" build/windows-libraries
}
