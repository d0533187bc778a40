"""The loop of a subgame played by looking: the player starts the subgame shown, then reads a dump,
decides and acts, round after round, until the game leaves the subgame's screen (won or lost).
No virtual time passes between a dump and the commands sent after it, so things are where the dump
says."""


def play_subgame(game, kind, turn, rounds, after_start=(), describe=lambda dump: ""):
    """Plays the subgame shown now to its end. kind ends the names of its screens ("bobbler",
    "shooter", "blinker"); turn(dump) sends one round's commands; after_start are sent once after
    the start control is clicked; describe(dump) adds to the report when the subgame does not end
    within the rounds."""
    dump = game.dump()
    subgame = dump.screen
    if not subgame.endswith(kind):
        raise RuntimeError(f"the {kind} is not shown but {subgame}")
    start = dump.find("Play1")
    if start is None:
        raise RuntimeError(f"the {kind} {subgame} shows no start control")
    game.click(start)
    if after_start:
        game.send(*after_start)
    for _ in range(rounds):
        dump = game.dump()
        if dump.screen != subgame:
            return
        turn(dump)
    raise RuntimeError(f"the {kind} did not end{describe(dump)}")
