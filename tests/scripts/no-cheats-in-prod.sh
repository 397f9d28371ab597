#!/usr/bin/env bash
# The Prod binary holds none of the cheats' code or texts; the Dev binary, checked the same way,
# shows the check would see them.
# Usage: no-cheats-in-prod.sh PROD_BINARY DEV_BINARY
set -uo pipefail
prod=$1
dev=$2
symbols='Cheats(Controller|View|Model|Panel|TapDetector|AmountInput)|Installers::Dev::'
texts='Change Bot \(|increase by 1|decrease by 1|CheatsView|Tester A'
status=0
check() {
    local binary=$1 want=$2 what=$3 found
    if [ "$what" = symbols ]; then
        found=$(nm -C "$binary" | grep -cE "$symbols")
    else
        found=$(strings -a "$binary" | grep -cE "$texts")
    fi
    if [ "$want" = none ] && [ "$found" -ne 0 ]; then
        echo "FAIL: $(basename "$binary") holds $found cheat $what:"
        if [ "$what" = symbols ]; then nm -C "$binary" | grep -E "$symbols" | head -5; else strings -a "$binary" | grep -E "$texts" | head -5; fi
        status=1
    elif [ "$want" = some ] && [ "$found" -eq 0 ]; then
        echo "FAIL: $(basename "$binary") holds no cheat $what; the check sees nothing"
        status=1
    else
        echo "ok   $(basename "$binary"): $found cheat $what"
    fi
}
check "$prod" none symbols
check "$prod" none texts
check "$dev" some symbols
check "$dev" some texts
exit $status
