# Shared by the scripts: where builds go and how parallel they run (TESS_JOBS=N for fewer than every core).
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${TESS_JOBS:-$(nproc 2>/dev/null || echo 2)}"
