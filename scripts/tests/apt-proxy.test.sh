#!/usr/bin/env bash
# scripts/debian-archives.sh's proxies, with apt reading a configuration of
# the case's own and a stand-in debootstrap that prints the proxies it was
# given: debootstrap fetches through the proxies this machine's apt uses,
# the new system's apt gets the same settings, and where apt names no proxy
# none is made up.
source "$(dirname "$0")/expect.sh"
source "$top/scripts/debian-archives.sh"

bin="$scratch/bin"
mkdir -p "$bin" "$scratch/no-parts" "$scratch/root/etc/apt/apt.conf.d"
printf '#!/bin/sh\necho "debootstrap $*: http_proxy=[${http_proxy-unset}] https_proxy=[${https_proxy-unset}]"\n' >"$bin/debootstrap"
chmod +x "$bin/debootstrap"
conf="$scratch/root/etc/apt/apt.conf.d/01proxy"

# The variables of whoever runs the tests are not the case's.
unset http_proxy https_proxy

# apt reads the case's settings and nothing of the machine's configuration.
use_settings() { # APT.CONF LINES, "&" between them
  {
    echo "Dir::Etc::main \"$scratch/no-parts/apt.conf\";"
    echo "Dir::Etc::parts \"$scratch/no-parts\";"
    tr '&' '\n' <<<"$1"
  } >"$scratch/apt.conf"
  export APT_CONFIG="$scratch/apt.conf"
}
bootstrap() {
  read_apt_proxies && PATH="$bin:$PATH" debootstrap_through_apt_proxies bookworm /target &&
    write_apt_proxy_configuration "$scratch/root"
}
written() { paste -s -d '&' "$conf" 2>/dev/null || echo "(none)"; }
wrote() { # THE SETTINGS WANTED
  [ "$(written)" = "$1" ] && return
  echo "    wrote: $(written)"
  return 1
}

http='Acquire::http::Proxy "http://proxy.example:3128/";'
https='Acquire::https::Proxy "http://tls-proxy.example:3129/";'
direct='Acquire::http::Proxy::mirror.example "DIRECT";'
# case | apt's settings, "&" between lines | what debootstrap is given | the new system's settings
cases=(
  "no proxy||http_proxy=[unset] https_proxy=[unset]|(none)"
  "an http proxy, which https takes too|$http|http_proxy=[http://proxy.example:3128/] https_proxy=[http://proxy.example:3128/]|$http"
  "a proxy of each|$http&$https|http_proxy=[http://proxy.example:3128/] https_proxy=[http://tls-proxy.example:3129/]|$http&$https"
  "a host reached without it|$http&$direct|http_proxy=[http://proxy.example:3128/] https_proxy=[http://proxy.example:3128/]|$http&$direct"
  "told to use none|Acquire::http::Proxy \"DIRECT\";|http_proxy=[unset] https_proxy=[unset]|Acquire::http::Proxy \"DIRECT\";"
)
# An earlier run's settings, which a case without a proxy must remove.
echo "$http" >"$conf"
for entry in "${cases[@]}"; do
  IFS='|' read -r name settings given want_written <<<"$entry"
  use_settings "$settings"
  run bootstrap
  expect "$name: status 0 (got $status)" test "$status" -eq 0
  expect "$name: debootstrap is given $given" has "debootstrap bookworm /target: $given"
  expect "$name: the new system's apt settings" wrote "$want_written"
done

finish
