#!/usr/bin/env bash
# Lists, demangled, the symbols LIBRARY (a static archive or a shared object)
# defines in the global namespace: C++ names outside every namespace, and
# names without C++ mangling. Everything of Mirrorix is in namespace
# mirrorix, so the list must be empty: a program's own global names can then
# never meet the library's. Left out are the names that belong to the
# compiler and the standard library: DW.ref.* (a hidden pointer to the
# exception personality routine), reserved names (starting with "__" or "_"
# and a capital, such as a file's static initialiser _GLOBAL__sub_I_* or
# libstdc++'s __pstl), and the placement forms of operator new and delete,
# which <new> defines inline and the language puts in the global namespace;
# in a shared object also the local helpers of the C runtime's start files.
# Exits 1 when nm fails.
#   global_symbols.sh LIBRARY
set -euo pipefail
library=${1:?usage: global_symbols.sh LIBRARY}
symbols=$(nm --defined-only "$library") || { echo "nm failed on $library" >&2; exit 1; }
# Archive member headers ("name.o:") and blank lines have fewer than three
# fields. A mangled name is made comparable by dropping its special-name
# prefix (vtable _ZTV, typeinfo _ZTI, its name _ZTS, VTT _ZTT, guard
# variable _ZGV, thunks _ZTh/_ZTv, a function's local entity _ZZ); what
# stands first after it is then a nested name (N, its cv and ref qualifiers),
# a std abbreviation (St, Sa, Sb, Ss, Si, So, Sd) or an unqualified name
# (digits: global) or internal-linkage name (L: global).
# Only symbols the linker matches across objects can meet a program's own:
# global ones (upper-case types, and GNU unique 'u'). Local ones, such as the
# constant labels .LC* and the module constructors _sub_I_* that sanitizer
# builds keep, cannot.
awk 'NF >= 3 && $2 ~ /^[A-Zu]$/ { print $3 }' <<<"$symbols" | sort -u | while read -r name; do
  case $name in
    DW.ref.* | __* | _[A-Y]*) continue ;;
    _init | _fini | completed.* | deregister_tm_clones | register_tm_clones | frame_dummy) continue ;;
    _Z*) ;;
    *) echo "$name"; continue ;;
  esac
  rest=${name#_Z}
  while :; do
    case $rest in
      TV* | TI* | TS* | TT*) rest=${rest:2} ;;
      GV*) rest=${rest:2} ;;
      Z*) rest=${rest:1} ;;
      Th* | Tv*) rest=$(sed -E 's/^T[hv](n?[0-9]+_)+//' <<<"$rest") ;;
      *) break ;;
    esac
  done
  if [[ $rest =~ ^N[rVKRO]*(8mirrorix|St|S[absiod]|[0-9]+__|[0-9]+_[A-Z]) ]] ||
     [[ $rest =~ ^(St|S[absiod]|[0-9]+__|[0-9]+_[A-Z]|nw|na|dl|da) ]]; then
    continue
  fi
  c++filt "$name"
done
