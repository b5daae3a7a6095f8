# Sourced by the scripts that run the page's tools: the Node.js that
# scripts/setup installed into .tools/node, where the machine's own is too
# old, comes first on their PATH (and on no one else's).
node_minimum=20.19.0 # Vite 7's; Playwright and selenium-webdriver ask for 20

node_tools_bin="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/.tools/node/node_modules/.bin"
if [ -x "$node_tools_bin/node" ] && [[ ":$PATH:" != *":$node_tools_bin:"* ]]; then
  export PATH="$node_tools_bin:$PATH"
fi

# Whether the node command on PATH is at least node_minimum.
node_is_recent_enough() {
  local version
  version=$(node --version 2>/dev/null) || return 1
  version=${version#v}
  [ "$(printf '%s\n%s\n' "$node_minimum" "$version" | sort -V | head -n 1)" = "$node_minimum" ]
}
