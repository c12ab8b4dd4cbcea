#!/usr/bin/env bash
# Runs a Windows program under wine64 the way the Linux programs are run: with the DLLs of
# the build found (wine_env), the carriage returns of its Windows line ends dropped from
# standard output and error, and its exit code passed on. The command-line tests run the
# Windows starwick-cli.exe through it (STARWICK_CLI_COMMAND).
set -uo pipefail
source "$(dirname "$0")/common.sh"
wine_env
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
"$wine64" "$@" >"$out" 2>"$err"
status=$?
tr -d '\r' <"$out"
tr -d '\r' <"$err" >&2
exit $status
