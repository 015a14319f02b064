#!/usr/bin/env bash
# Runs a command against a PostgreSQL 15 of its own: a cluster made with initdb in a temporary folder,
# listening on a free port of 127.0.0.1 (trust authentication, loopback only) with its socket in that
# folder, and stopped and removed when the command ends. The command finds the database in
# LAWH_TEST_POSTGRES, owned by the role "lawh", which is not a superuser.
# PostgreSQL refuses to run as root: as root, the cluster runs as the postgres system user.
set -euo pipefail
PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
folder=$(mktemp -d "${TMPDIR:-/tmp}/lawh-pg-XXXXXX")
as_postgres=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$folder"
  as_postgres=(runuser -u postgres --)
fi
stop() {
  "${as_postgres[@]}" "$PGBIN/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$folder"
}
trap stop EXIT
"${as_postgres[@]}" mkdir "$folder/socket"
"${as_postgres[@]}" "$PGBIN/initdb" -D "$folder/data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 \
  --no-sync >"$folder/initdb.log"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# fsync off: a test cluster is thrown away, and durability is not what the tests check.
"${as_postgres[@]}" "$PGBIN/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -s \
  -o "-c listen_addresses=127.0.0.1 -p $port -k $folder/socket -c fsync=off -c max_connections=400" start
"${as_postgres[@]}" "$PGBIN/psql" -q -h "$folder/socket" -p "$port" -U postgres -d postgres \
  -c "CREATE ROLE lawh LOGIN" -c "CREATE DATABASE lawh OWNER lawh"
export LAWH_TEST_POSTGRES="postgresql://lawh@127.0.0.1:$port/lawh"
"$@"
