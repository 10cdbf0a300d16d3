#!/usr/bin/env python3
"""Counts the scripts of server request logs and turns them into a `pawbury-loadgen --mix`.

    bench/game/loadgen-mix.py SERVER_LOG...

Each script goes to the load generator's kind that does the nearest work on the server: the same
script where the generator sends it, else a write of the same rows (a cat's row: name; the storage
and the balance: trade; the balance or one logged row: coin). Requests that never reach the
database (the version check, advertising files) have no kind and are left out, and so is the
first cat's block, which the generator takes by itself. Leaving out the cheap ones makes the mix
slightly heavier than the game's.
"""
import collections
import re
import sys

KIND = {
    "member.php": "relogin", "friends.php": "friends", "PlayerInfoUpdate.php": "leader",
    "UpdateCatInfo.php": "name", "RoomCaculateItem.php": "name", "RoomAddFriendship.php": "name",
    "TradeGoods.php": "trade", "RoomAddItem.php": "trade", "RoomAdd.php": "trade",
    "FindCoin.php": "coin", "PayLogs.php": "coin", "KcoinGrant.php": "coin", "VideoSpeedUp.php": "coin",
    "VisitGift.php": "coin", "RoomToilet.php": "coin", "VisitFriend.php": "coin",
}
# The generator adopts on its own (a player's first turns without a cat take the block); --mix cannot
# ask for it.
OWN = {"RoomAddBlock.php": "(adopt: the generator's own)"}

counts = collections.Counter()
for path in sys.argv[1:]:
    with open(path) as f:
        for line in f:
            m = re.search(r"event=request .*\bscript=(\S+)", line)
            if m:
                counts[m.group(1)] += 1
total = sum(counts.values())
kinds = collections.Counter()
print("| script | requests | share | load generator kind |")
print("|---|---|---|---|")
for script, n in counts.most_common():
    kind = KIND.get(script)
    if kind:
        kinds[kind] += n
    print("| %s | %d | %.1f %% | %s |" % (script, n, 100 * n / total, kind or OWN.get(script, "(left out)")))
print("| all | %d | | |" % total)
mapped = sum(kinds.values())
print()
print("--mix " + ",".join("%s=%d" % (k, round(100 * n / mapped)) for k, n in kinds.most_common()))
