# The common start of a scenario script, sourced with the script's arguments: the game binary ($bin,
# the first argument), the folder of these helpers ($lib), a temporary working folder that is removed
# at the end (made the current folder), and settings files for two ad networks (none.json, house.json).
set -euo pipefail
bin="$1"
lib="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cd "$dir"
echo '{"adNetwork": "none"}' > none.json
echo '{"adNetwork": "house"}' > house.json
