# What the shipped executables carry, read off the files themselves with
# binutils. Sourced by scripts/test-packages; each function prints one
# `name=value` a line, so a test compares the whole report at once.

# What only the automation build has: WebKit's automation calls among the
# imports, the view property that marks it driven, and the variable that
# hands it the tests' page clock. Prints each trace found, nothing if none.
automation_traces() { # ELF executable
  readelf --dyn-syms --wide "$1" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }' |
    grep -E '^webkit_(automation_|application_info_|web_context_set_automation_allowed)' | sort -u
  grep -a -o -E 'is-controlled-by-automation|VANTAROKS_AUTOMATION_PAGE_SCRIPT' "$1" | sort -u
}

# Debian's standard hardening, as hardening-check reads it.
linux_hardening() { # ELF executable
  local dynamic imports
  dynamic=$(readelf --dynamic --wide "$1")
  imports=$(readelf --dyn-syms --wide "$1" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')
  has() { if grep -q -E "$1" <<<"$2"; then echo yes; else echo no; fi; }
  echo "pie=$(has '\(FLAGS_1\).* PIE' "$dynamic")"
  echo "relro=$(has '\bGNU_RELRO\b' "$(readelf --program-headers --wide "$1")")"
  echo "bind_now=$(has '\(FLAGS\).*BIND_NOW' "$dynamic")"
  echo "stack_protector=$(has '^__stack_chk_fail$' "$imports")"
  # The checked copies the program calls: none at all means FORTIFY_SOURCE
  # was off, as a program this size copies with a known size somewhere.
  echo "fortify=$(has '^__[a-z0-9_]+_chk$' "$(grep -v -x __stack_chk_fail <<<"$imports")")"
}

# The PE header's DllCharacteristics flags that Windows reads at load time.
windows_hardening() { # PE executable
  local flags
  flags=$(x86_64-w64-mingw32-objdump -p "$1" | sed -n '/^DllCharacteristics/,/^[A-Z]/p')
  for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    echo "${flag,,}=$(grep -q -w "$flag" <<<"$flags" && echo yes || echo no)"
  done
}
