#!/usr/bin/env python3
"""Kills the autoplaying game at random moments of one long game and checks it always resumes.

Usage: scripts/autoplay-kills.py [--kills N] [--seed S] [--longest SECONDS] [--build DIR] [--data DIR]

Plays from an empty data folder: starts `quarn --headless --autoplay` on the same folder again and
again, kills it with SIGKILL after a random 0.2 s to `--longest` (default 1.6) s of wall time, and
after every kill reads every save with `quarn-save show` (none may be unreadable, no `.bad` copy may
appear) and checks that level, experience and everything paid never go back. After the last kill
the game plays on without a kill until both worlds are bought out, and the bot must say so in its
state dump. Exits 1 on the first fault, with what went wrong. A run that ends by itself before its
kill (the game was over already: a fast machine) asks for shorter lives.
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--kills", type=int, default=50)
    parser.add_argument("--seed", type=int, default=1)
    # On an idle machine the whole game takes about a minute; 50 lives of 0.9 s on average leave
    # the last quarter of it to the run without a kill.
    parser.add_argument("--longest", type=float, default=1.6)
    parser.add_argument("--build", default=os.path.join(here, "..", "build"))
    parser.add_argument("--data", default=None)
    args = parser.parse_args()
    game = os.path.join(args.build, "quarn")
    save_tool = os.path.join(args.build, "quarn-save")
    work = args.data or tempfile.mkdtemp(prefix="quarn-kills-")
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    log = os.path.join(work, "game.log")
    rnd = random.Random(args.seed)

    def read(name):
        path = os.path.join(data, name)
        if not os.path.exists(path):
            return {}
        shown = subprocess.run([save_tool, "show", path], capture_output=True, text=True)
        if shown.returncode != 0:
            sys.exit(f"{name} is unreadable: {shown.stderr.strip()}")
        return json.loads(shown.stdout)

    def progress():
        user = read("user.data")
        paid = 0
        for world in ("world1.data", "world2.data"):
            saved = read(world)
            for key in ("platformList", "buildList"):
                paid += sum(entry.get("Cost", 0) for entry in saved.get(key, []))
        return (user.get("Level", 0), user.get("Exp", 0)), paid, user.get("World", 1)

    last = ((0, 0), 0, 1)
    started = time.time()
    for kill in range(args.kills):
        life = rnd.uniform(0.2, max(args.longest, 0.2))
        run = subprocess.Popen([game, "--headless", "--autoplay", "--seed", str(args.seed + kill),
                                "--data-dir", data, "--log", log],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(life)
        if run.poll() is not None:
            sys.exit(f"run {kill} ended by itself (status {run.returncode}) before its kill: "
                     "fewer kills, or shorter lives, fit this game")
        run.kill()
        run.wait()
        bad = [name for name in os.listdir(data) if name.endswith(".bad")]
        if bad:
            sys.exit(f"after kill {kill}: a save was found unreadable ({', '.join(bad)})")
        now = progress()
        if now[0] < last[0] or now[1] < last[1]:
            sys.exit(f"after kill {kill}: progress went back from {last} to {now}")
        last = now
        if kill % 10 == 9:
            print(f"kill {kill + 1}: level {now[0][0]}, exp {now[0][1]}, paid {now[1]}, world {now[2]}")
    dump = os.path.join(work, "final.json")
    final = subprocess.run([game, "--headless", "--autoplay", "--seed", str(args.seed + args.kills),
                            "--data-dir", data, "--dump-state", dump, "--log", log],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    bot = json.load(open(dump)).get("bot", {}) if os.path.exists(dump) else {}
    if final.returncode != 0 or sorted(bot.get("worldsCompleted", [])) != [1, 2]:
        sys.exit(f"the last run did not finish both worlds (status {final.returncode}, bot {bot})")
    print(f"{args.kills} kills, then both worlds bought out; {time.time() - started:.0f} s in all; {work}")


if __name__ == "__main__":
    main()
