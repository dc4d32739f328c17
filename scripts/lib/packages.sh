# The Debian and npm packages that the scripts call, and their installation.

build_packages=(ca-certificates ccache cmake g++ make minisign ninja-build openssl pkg-config)
linux_packages=(
  libcurl4-openssl-dev libfmt-dev libgmock-dev libgtest-dev libgtk-3-dev libsecret-1-dev
  libssl-dev libwebkit2gtk-4.1-dev
)
windows_packages=(dpkg-dev g++-mingw-w64-x86-64-posix googletest nsis perl)
desktop_packages=(chromium dbus fonts-dejavu-core gnome-keyring jwm libglib2.0-bin xdotool xvfb)
demo_packages=(scrot zenity)
test_packages=(clang-19 clang-format-19 clang-tidy-19 git libclang-rt-19-dev lua5.1 wine wine64)
bench_packages=(curl lua5.1)

as_root() {
  if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

install_packages() {
  local package missing=()
  for package in "$@"; do
    [[ $(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0

  step "Installing ${missing[*]}"
  # An unreachable third-party source fails the update; the install says whether that matters.
  quietly as_root apt-get update || true
  quietly as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install --yes --no-install-recommends "${missing[@]}"
}

install_npm_packages() {
  command -v npm >/dev/null || install_packages nodejs npm
  cmp --silent package-lock.json node_modules/.installed-lock.json && return 0

  step "Installing the npm packages"
  PATH=${PATH//"$npm_programs:"/} quietly npm ci # With the system's Node, as npm expects.
  hash -r
  cp package-lock.json node_modules/.installed-lock.json
}
