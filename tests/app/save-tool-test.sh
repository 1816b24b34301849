#!/usr/bin/env bash
# Runs one scenario of the `tessivane save` command on a fresh temporary data
# folder: save-tool-test.sh TESSIVANE_BINARY FIXTURE_DIR SCENARIO
set -uo pipefail
bin=$1
fixtures=$2
scenario=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
data="$work/data"

fail() { echo "FAIL ($scenario): $*" >&2; exit 1; }
# expect STATUS COMMAND...: runs it, keeps stdout in out.txt and stderr in err.txt.
expect() {
  local want=$1; shift
  "$@" >out.txt 2>err.txt
  local got=$?
  [ "$got" -eq "$want" ] || fail "'$*' exited $got, expected $want; stderr: $(cat err.txt)"
}
contains() { grep -qF -- "$2" "$1" || fail "$1 lacks '$2': $(cat "$1")"; }

tool() { "$bin" --data-dir "$data" save "$@"; }
expect 0 "$bin" save encode "$fixtures/late-exact.json"
cp out.txt late.txt

case "$scenario" in
check)
  expect 0 "$bin" save check late.txt
  contains out.txt 'readable record of'
  contains out.txt 'player "Zoë Ångström"'
  contains out.txt 'repaired when loaded: FloorInformation.ProfitCounter: -2 is out of range, repaired to 0'
  printf '   \n' > blank.txt
  expect 1 "$bin" save check blank.txt
  contains err.txt 'empty, not a record'
  printf 'AAAA' > short.txt
  expect 1 "$bin" save check short.txt
  contains err.txt 'not a readable record'
  expect 1 "$bin" save check missing.txt
  contains err.txt 'cannot read missing.txt'
  # Values out of range are reported as the repairs loading makes.
  sed 's/"FloorLevel": [0-9]*/"FloorLevel": -3/' "$fixtures/late-exact.json" > low.json
  expect 0 "$bin" save encode low.json
  cp out.txt low.txt
  expect 0 "$bin" save check low.txt
  contains out.txt 'FloorInformation.FloorLevel: -3 is out of range, repaired to 1'
  # A record over a size limit is not readable, and its bytes are not echoed raw.
  name=$(head -c 5000 /dev/zero | tr '\0' n)
  sed "s/\"PlayerName\": \"[^\"]*\"/\"PlayerName\": \"$name\"/" "$fixtures/late-exact.json" > long.json
  expect 0 "$bin" save encode long.json
  cp out.txt long.txt
  expect 1 "$bin" save check long.txt
  contains err.txt 'GameInformation.PlayerName: 5000 bytes of text, more than the 4096 a record may hold'
  base64 -d late.txt | LC_ALL=C sed 's/GameInformation/GameInform\xC9tion/' | base64 -w0 > mangled.txt
  expect 1 "$bin" save check mangled.txt
  contains err.txt 'found Class GameInform\xC9tion'
  ;;
exact-round-trip)
  expect 0 "$bin" save decode --exact late.txt
  cmp -s out.txt "$fixtures/late-exact.json" || fail "decode --exact differs from the fixture"
  expect 0 "$bin" save encode - < "$fixtures/late-exact.json"
  cmp -s out.txt late.txt || fail "encoding from stdin gave another record"
  expect 0 "$bin" save decode - < late.txt
  contains out.txt '"totalCash": "123456789012345678901234567890"'
  contains out.txt '"lastResetCash": null'
  ;;
bad-json)
  sed 's/"PlayerAvatar": 2/"PlayerAvatar": "two"/' "$fixtures/late-exact.json" > bad.json
  expect 1 "$bin" save encode bad.json
  contains err.txt 'gameInfo.PlayerAvatar: expected a 32-bit integer, found "two"'
  grep -v '"TimeToAutoClick"' "$fixtures/late-exact.json" > missing.json
  expect 1 "$bin" save encode missing.json
  contains err.txt 'floorInfo.TimeToAutoClick: missing'
  printf '{"gameInfo": ' > broken.json
  expect 1 "$bin" save encode broken.json
  contains err.txt 'not JSON'
  ;;
store)
  expect 1 tool show
  contains err.txt 'no record stored'
  expect 0 tool import late.txt
  contains out.txt 'imported: player "Zoë Ångström"'
  expect 0 tool show
  contains out.txt '"CompanyName": "株式会社テスト 🚀"'
  expect 0 tool export exported.txt
  cmp -s exported.txt <(tr -d '\n' < late.txt) || fail "export differs from the imported text"
  # A bad import changes nothing.
  printf 'not a record' > bad.txt
  expect 1 tool import bad.txt
  contains err.txt 'nothing was changed'
  expect 0 tool export again.txt
  cmp -s exported.txt again.txt || fail "a refused import changed the stored record"
  ;;
backups)
  sed 's/"ClickCounter": 2147483000/"ClickCounter": 7/' "$fixtures/late-exact.json" > other.json
  expect 0 "$bin" save encode other.json
  cp out.txt other.txt
  expect 0 tool backups
  contains out.txt 'no backups'
  expect 0 tool import late.txt
  expect 0 tool import other.txt
  contains out.txt 'kept as backup 1'
  expect 0 tool backups
  contains out.txt '1  '
  expect 0 tool restore 1
  contains out.txt 'restored backup 1; the record it replaced is now backup 1'
  expect 0 tool export current.txt
  cmp -s current.txt <(tr -d '\n' < late.txt) || fail "restore 1 did not bring the first record back"
  expect 0 tool backups
  grep -q '^1 ' out.txt || fail "no backup 1 after restore: $(cat out.txt)"
  # Backup 1 is now the record the restore replaced, as it said.
  expect 0 tool restore 1
  expect 0 tool export current.txt
  cmp -s current.txt <(tr -d '\n' < other.txt) || fail "backup 1 was not the replaced record"
  [ -f "$data/saves/backup-1.txt" ] || fail "backup 1 is not a file of its own"
  # A damaged store does not take the backups with it.
  printf 'garbage' > "$data/settings.json"
  expect 0 tool backups
  grep -q '^1 ' out.txt || fail "the backups went with the damaged store: $(cat out.txt)"
  expect 1 tool restore 9
  contains err.txt 'there is no backup 9'
  expect 1 tool restore x
  contains err.txt 'not a backup number'
  # A kept unreadable value comes back once it reads (a later version of
  # the game may read what an earlier one kept as unreadable).
  printf '2027-01-01 00:00:00\n%s' "$(tr -d '\n' < other.txt)" > "$data/saves/unreadable-1.txt"
  printf '2027-01-01 00:00:00\nnot a record' > "$data/saves/unreadable-2.txt"
  expect 1 tool restore unreadable-2
  contains err.txt 'kept unreadable value 2 still cannot be read'
  contains err.txt 'nothing was changed'
  expect 1 tool restore unreadable-7
  contains err.txt 'there is no kept unreadable value 7'
  expect 1 tool restore unreadable-
  contains err.txt 'not a backup number'
  expect 0 tool restore unreadable-1
  contains out.txt 'restored kept unreadable value 1'
  expect 0 tool export current.txt
  cmp -s current.txt <(tr -d '\n' < other.txt) || fail "the kept value did not come back"
  [ -f "$data/saves/unreadable-1.txt" ] || fail "the restored copy is no longer kept"
  ;;
damaged-store)
  # Read-only commands change nothing on disk, whatever the store holds.
  mkdir -p "$data/settings.json"
  for command in show "export out.txt"; do
    # shellcheck disable=SC2086
    expect 1 tool $command
    contains err.txt 'cannot be read (it is not a file)'
  done
  expect 0 tool backups
  contains err.txt 'cannot be read (it is not a file)'
  contains out.txt 'no backups'

  [ -d "$data/settings.json" ] || fail "a read-only command moved the store aside"
  [ "$(ls "$data")" = settings.json ] || fail "a read-only command left files: $(ls "$data")"
  rmdir "$data/settings.json"
  printf '{"format": "something else"' > "$data/settings.json"
  cp "$data/settings.json" before.json
  expect 1 tool show
  contains err.txt 'cannot be read (it is not valid JSON)'
  cmp -s before.json "$data/settings.json" || fail "save show changed a damaged store"
  # Import, which writes, sets the damaged file aside and keeps it.
  expect 0 tool import late.txt
  ls "$data" | grep -q 'settings.json.unreadable-' || fail "the damaged store was not kept"
  ;;
data-folder)
  mkdir xdg
  expect 0 env XDG_DATA_HOME="$work/xdg" "$bin" save import late.txt
  [ -f xdg/tessivane/settings.json ] || fail "XDG_DATA_HOME/tessivane was not used"
  expect 0 env XDG_DATA_HOME="$work/xdg" "$bin" save show
  expect 0 env -u XDG_DATA_HOME HOME="$work/home" "$bin" save import late.txt
  [ -f home/.local/share/tessivane/settings.json ] || fail "~/.local/share/tessivane was not used"
  ;;
usage)
  expect 0 "$bin" --help
  contains out.txt 'usage: tessivane'
  expect 0 "$bin" --version
  contains out.txt 'tessivane '
  expect 2 "$bin" save
  expect 2 "$bin" save frobnicate x
  expect 2 "$bin" --data-dir
  expect 0 "$bin" save --help
  contains out.txt 'restore N'
  # Options before or after the command; every command answers --help with its own usage,
  # on standard output, exit 0; errors name the word.
  nothelp() { ! grep -qF -- "$2" "$1" || fail "$1 has another command's usage ('$2'): $(cat "$1")"; }
  expect 0 "$bin" play --help
  contains out.txt 'play --headless --script FILE'
  contains out.txt '--screenshot PNG'
  nothelp out.txt 'restore N'
  expect 0 "$bin" --window 300x500 play --help
  contains out.txt 'play --headless --script FILE'
  expect 0 "$bin" notifications --help
  contains out.txt 'usage: tessivane [--data-dir DIR] notifications'
  nothelp out.txt 'play --headless'
  [ ! -s err.txt ] || fail "notifications --help wrote to stderr: $(cat err.txt)"
  expect 2 "$bin" --data-dir "$data" notifications extra
  contains err.txt 'notifications takes no arguments'
  expect 0 "$bin" sim --help
  contains out.txt '--policy'
  # A save command's own usage; an unknown one's --help lists them all.
  while IFS='|' read -r command want; do
    expect 0 tool $command --help
    contains out.txt "save $want"
    [ "$(grep -c '^usage: ' out.txt)" -eq 1 ] || fail "save $command --help: $(cat out.txt)"
  done <<'TABLE'
show|show [--exact]
decode|decode FILE|- [--exact]
encode|encode FILE|-
check|check FILE|-
export|export FILE|-
import|import FILE|-
backups|backups
restore|restore unreadable-N
TABLE
  expect 0 tool show --help
  nothelp out.txt 'import FILE'
  expect 0 tool restore --help
  contains out.txt 'save restore N'
  expect 0 tool frobnicate --help
  contains out.txt 'restore N'
  contains out.txt 'import FILE|-'
  expect 2 tool show --bogus
  contains err.txt "unknown option '--bogus'"
  expect 2 "$bin" frobnicate
  contains err.txt "unknown command 'frobnicate'"
  expect 0 "$bin" save import late.txt --data-dir "$data"
  [ -f "$data/settings.json" ] || fail "--data-dir after the command was not used"
  printf 'quit\n' > quit.txt
  expect 0 "$bin" --headless --script quit.txt --window 300x500 --no-sound --data-dir "$data"
  expect 2 "$bin" --window 300x500 --data-dir "$data" play --headless
  contains err.txt 'play --headless needs --script FILE'
  # No display: say so and point to the headless run, instead of running unseen.
  expect 2 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --data-dir "$data" play
  contains err.txt 'there is no display'
  contains err.txt '--headless'
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "ok ($scenario)"
