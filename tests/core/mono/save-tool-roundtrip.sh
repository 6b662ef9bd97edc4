#!/bin/sh
# crossword-save against the Mono peer, for every graph the peer knows:
# the tool checks and dumps the library's file, writes it again from its JSON,
# Mono reads that file to the same values and rewrites it to the same bytes.
set -eu
tool=$1
peer=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for c in new many never-filled removals remote lists nulls large no-sets; do
  mono "$peer" make "$c" "$dir/$c.mono"
  "$tool" check "$dir/$c.mono"
  "$tool" dump "$dir/$c.mono" > "$dir/$c.json"
  "$tool" write "$dir/$c.json" "$dir/$c.ours"
  # Mono's reading of our file, written back through the tool, gives our file.
  mono "$peer" dump "$dir/$c.ours" > "$dir/$c.peer.json"
  "$tool" write "$dir/$c.peer.json" "$dir/$c.from-peer"
  cmp "$dir/$c.ours" "$dir/$c.from-peer"
  mono "$peer" rewrite "$dir/$c.ours" "$dir/$c.again"
  cmp "$dir/$c.ours" "$dir/$c.again"
  echo "$c: ok"
done
# A damaged file: check says why in one line and fails.
head -c 200 "$dir/new.mono" > "$dir/cut.dict"
if "$tool" check "$dir/cut.dict" > "$dir/reason"; then exit 1; fi
test "$(wc -l < "$dir/reason")" -eq 1
