#!/bin/bash
# Plays against a stand-in of its own, on free ports: run.sh FOLDER_OF_THE_PROGRAMS [options of the client]
# STANDIN_VARY=all (or kinds such as drop,enum) has the stand-in vary its replies and pushes.
set -eu
programs=$1
shift

coproc standin {
  exec "$programs/tilehaven-standin" --http-port 0 --socket-port 0 \
    --data-dir "${XDG_DATA_HOME:-$HOME/.local/share}/tilehaven-standin" ${STANDIN_VARY:+--vary "$STANDIN_VARY"}
}
server=$standin_PID
trap 'kill $server 2>/dev/null && wait $server' EXIT

if ! read -r _ http socket <&"${standin[0]}"; then
  echo "The stand-in server did not start." >&2
  exit 1
fi
"$programs/tilehaven" --http-url "$http" --socket-url "$socket" "$@"
