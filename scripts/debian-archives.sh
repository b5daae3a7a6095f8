# shellcheck shell=bash
# Sourced by the scripts that make Debian systems of their own
# (scripts/test-fresh-debian, scripts/test-deb-on-debian): where they fetch
# Debian from is where this machine fetches it, read from its apt sources by
# apt itself (both the one-line and the deb822 format, with apt's own rules
# and APT_CONFIG), so that a machine behind its own mirror or proxy works
# unchanged. VANTAROKS_DEBIAN_MIRROR and VANTAROKS_DEBIAN_SECURITY_MIRROR,
# when set, are taken as they are.
#
# debian_archive            prints the archive's address
# debian_security_archive   prints the security archive's address
# Each fails with a message on standard error when none can be found.
#
# A machine that reaches the archive through a proxy names it in its apt
# configuration, which debootstrap and the new system's apt do not read:
# read_apt_proxies          reads it, once, for the two below
# debootstrap_through_apt_proxies ARGS...
#                           debootstrap, fetching through the same proxies
# write_apt_proxy_configuration ROOT
#                           gives the system in ROOT the same apt proxy settings

# The binary sources with component main, one "address suite" per line, in
# the order apt reads them. Release information is left out: before the
# first apt-get update there is none, and the answer must not change with it.
apt_main_sources() {
  local listing
  if ! listing=$(apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE)' \
    'Target-Of: deb' 'Identifier: Packages' 'Component: main' 2>&1); then
    echo "apt could not read this machine's sources: $listing" >&2
    return 1
  fi
  awk '!seen[$0]++ { sub(/\/$/, "", $1); print $1, $2 }' <<<"$listing"
}

debian_security_archive() {
  if [ -n "${VANTAROKS_DEBIAN_SECURITY_MIRROR:-}" ]; then
    echo "$VANTAROKS_DEBIAN_SECURITY_MIRROR"
    return
  fi
  local sources address
  sources=$(apt_main_sources) || return
  address=$(awk '$2 ~ /-security$/ { print $1; exit }' <<<"$sources")
  if [ -z "$address" ]; then
    echo "no security archive in this machine's apt sources (no suite ending in -security with component main): set VANTAROKS_DEBIAN_SECURITY_MIRROR" >&2
    return 1
  fi
  echo "$address"
}

# The archive is a source of a release itself (a suite with no "-updates",
# "-security" or "-backports" to it); of several, the one whose release the
# security archive serves, so that another vendor's repository listed first
# is passed over.
debian_archive() {
  if [ -n "${VANTAROKS_DEBIAN_MIRROR:-}" ]; then
    echo "$VANTAROKS_DEBIAN_MIRROR"
    return
  fi
  local sources security_suite address
  sources=$(apt_main_sources) || return
  security_suite=$(awk '$2 ~ /-security$/ { print $2; exit }' <<<"$sources")
  address=$(awk -v release="${security_suite%-security}" '
    $2 !~ /-/ && $2 == release { print $1; found = 1; exit }
    $2 !~ /-/ && first == "" { first = $1 }
    END { if (!found && first != "") print first }' <<<"$sources")
  if [ -z "$address" ]; then
    echo "no Debian archive in this machine's apt sources (no release's own suite with component main): set VANTAROKS_DEBIAN_MIRROR" >&2
    return 1
  fi
  echo "$address"
}

# Sets apt_proxy_variables to http_proxy=... and https_proxy=... as this
# machine's apt fetches (Acquire::http::Proxy, and Acquire::https::Proxy,
# which apt defaults to the former), for tools that know only these
# variables. Empty where apt names no proxy or is told to use none (DIRECT):
# then the caller's own variables, if any, are left as they are.
read_apt_proxies() {
  local settings http="" https=""
  settings=$(apt-config shell http Acquire::http::Proxy https Acquire::https::Proxy) || return
  eval "$settings"
  https=${https:-$http}
  apt_proxy_variables=()
  [ -z "$http" ] || [ "$http" = DIRECT ] || apt_proxy_variables+=("http_proxy=$http")
  [ -z "$https" ] || [ "$https" = DIRECT ] || apt_proxy_variables+=("https_proxy=$https")
}

# debootstrap fetches with wget, which reads the variables.
debootstrap_through_apt_proxies() {
  env "${apt_proxy_variables[@]}" debootstrap "$@"
}

# This machine's apt proxy settings as they are, host by host too, into the
# other system's apt configuration; the file is removed where there are none,
# so a proxy dropped here is dropped there.
write_apt_proxy_configuration() { # ROOT
  local file="$1/etc/apt/apt.conf.d/01proxy" settings
  settings=$(apt-config dump Acquire::http::Proxy && apt-config dump Acquire::https::Proxy) || return
  if [ -n "$settings" ]; then
    printf '%s\n' "$settings" >"$file"
  else
    rm -f "$file"
  fi
}
