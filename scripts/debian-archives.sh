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
