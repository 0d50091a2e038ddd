#!/usr/bin/env bash
# The certificate authority of one test session, made at test time with openssl, and the server
# certificates the https tests issue from it. isolated_session.sh creates it and trusts it inside
# the session's own mount namespace only; its key never leaves the session's private directory.
#
#   test_authority.sh create <directory>
#       a new authority: <directory>/authority.key and <directory>/authority.crt
#   test_authority.sh issue <directory> <host name> <key file> <certificate file> [valid|expired|self-signed]
#       a server certificate for <host name>: issued by the authority and valid now (the default),
#       issued by it and expired since 2020, or signed by its own key, which nobody trusts
set -euo pipefail

usage() {
  echo "usage: $0 create <directory> | issue <directory> <host name> <key file> <certificate file> [valid|expired|self-signed]" >&2
  exit 2
}

# P-256 keys: made in a few milliseconds, as every session makes one.
new_key=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)

create() {
  local directory="$1"
  openssl req -x509 "${new_key[@]}" -keyout "$directory/authority.key" -out "$directory/authority.crt" \
    -days 2 -subj "/CN=Corvane test session authority" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
}

issue() {
  local directory="$1" name="$2" key="$3" certificate="$4" kind="${5:-valid}"
  local work
  work="$(mktemp -d "$directory/issue.XXXXXX")"
  trap 'rm -rf "$work"' RETURN
  printf 'subjectAltName=DNS:%s\nbasicConstraints=critical,CA:FALSE\nextendedKeyUsage=serverAuth\n' "$name" >"$work/extensions"
  if [[ "$kind" == self-signed ]]; then
    openssl req -x509 "${new_key[@]}" -keyout "$key" -out "$certificate" -days 2 -subj "/CN=$name" \
      -addext "subjectAltName=DNS:$name" 2>/dev/null
    return
  fi
  local validity
  case "$kind" in
    valid) validity=(-days 2) ;;
    expired) validity=(-startdate 20200101000000Z -enddate 20200201000000Z) ;;
    *) usage ;;
  esac
  openssl req -new "${new_key[@]}" -keyout "$key" -out "$work/request.csr" -subj "/CN=$name" 2>/dev/null
  # openssl ca is the one openssl command that takes a start date of our choosing.
  cat >"$work/ca.cnf" <<EOF
[ca]
default_ca = session
[session]
database = $work/index.txt
new_certs_dir = $work
rand_serial = yes
default_md = sha256
policy = any_name
unique_subject = no
[any_name]
commonName = supplied
EOF
  : >"$work/index.txt"
  openssl ca -batch -notext -config "$work/ca.cnf" -cert "$directory/authority.crt" \
    -keyfile "$directory/authority.key" -in "$work/request.csr" -out "$certificate" \
    -extfile "$work/extensions" "${validity[@]}" 2>/dev/null
}

case "${1:-}" in
  create) [[ $# -eq 2 ]] || usage; create "$2" ;;
  issue) [[ $# -eq 5 || $# -eq 6 ]] || usage; issue "${@:2}" ;;
  *) usage ;;
esac
