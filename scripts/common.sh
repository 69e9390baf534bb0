# Sourced by the other scripts: moves to the top of the tree, and installs what is missing.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

# Takes Debian's names for packages. The compiler and the build tools are always needed.
need() {
  local packages=(clang cmake ninja-build "$@") missing=() package sudo=()
  if ! command -v apt-get >/dev/null; then
    echo "This is not Debian. Make sure that you have what it calls: ${packages[*]}" >&2
    return
  fi
  for package in "${packages[@]}"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing ${missing[*]}"
  ((EUID == 0)) || sudo=(sudo)
  # The package manager's progress is shown only if the install fails.
  local log
  log=$(mktemp)
  if ! { "${sudo[@]}" apt-get update &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y --no-install-recommends "${missing[@]}"; } &>"$log"; then
    cat "$log" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}

# usage: build PRESET TARGET [CMAKE OPTION...]
build() {
  cmake --preset "$1" --log-level=WARNING "${@:3}" >/dev/null
  cmake --build --preset "$1" --target "$2"
}
