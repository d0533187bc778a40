"""Runs the benchmark program and the game on a copy of the laid-out game directory and prints, for
each row, the time, its floor measured in the same run and their ratio (see tools/bench)."""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

GOALS = {  # row: (goal text, the largest ratio or the smallest value that meets it, kind)
    'frame': ('<= 2.5x', 2.5, 'ratio'),
    'frame_video': ('<= 10x', 10.0, 'ratio'),
    'change': ('<= 1.5x', 1.5, 'ratio'),
    'startup': ('<= 2x', 2.0, 'ratio'),
    'idle': ('<= 1 %', 1.0, 'max'),
    'memory': ('<= 80 MB', 80.0, 'max'),
    'virtual': ('>= 300x', 300.0, 'min'),
}


def fresh_game(args):
    """Removes the settings, saved game and reports a run leaves, so that every run starts anew."""
    for name in os.listdir(args.game_dir):
        if name.endswith('.txt'):
            os.remove(os.path.join(args.game_dir, name))


def run_bench(args, mode, *extra, env=None):
    fresh_game(args)
    command = [args.bench, mode, '--game-dir', args.game_dir, *extra]
    result = subprocess.run(command, capture_output=True, text=True, env=env, timeout=600)
    lines = [line for line in result.stdout.splitlines() if line.startswith('{')]
    if result.returncode != 0 or not lines:
        sys.exit(f'bench: {" ".join(command)} failed ({result.returncode}):\n{result.stderr[-2000:]}')
    return json.loads(lines[-1])


def median_of(runs, key):
    return statistics.median(run[key] for run in runs)


def wall_seconds(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def loaded_libraries(program):
    output = subprocess.run(['ldd', program], capture_output=True, text=True).stdout
    return sum(1 for line in output.splitlines() if '=>' in line or 'ld-linux' in line)


def renderer_env(driver):
    env = dict(os.environ)
    if driver:
        env['SDL_RENDER_DRIVER'] = driver
    else:
        env.pop('SDL_RENDER_DRIVER', None)
    return env


def renderer_label(driver, run):
    """Names the renderer asked for and, in brackets, the one that drew (the game may choose another)."""
    asked = f'{driver} renderer' if driver else 'default renderer'
    return f'{asked} ({run.get("renderer", "?")})'


def row(rows, key, what, value, floor, unit, note=''):
    ratio = value / floor if floor else None
    rows.append({'row': key, 'what': what, 'value': value, 'floor': floor, 'ratio': ratio, 'unit': unit,
                 'note': note})


def measure_frames(args, rows):
    headless = env = renderer_env(None)
    runs = [run_bench(args, 'frames', '--reps', str(args.reps), env=headless) for _ in range(args.processes)]
    for screen in ('hall', 'room'):
        row(rows, 'frame', f'one frame of the {screen}, software renderer (headless)',
            median_of(runs, f'{screen}_ms'), median_of(runs, f'{screen}_floor_ms'), 'ms',
            f'memcpy of {runs[0][screen + "_pixels"]} pixels drawn')
    if not args.video:
        return
    for driver in (None, 'software'):
        env = renderer_env(driver)
        runs = [run_bench(args, 'frames', '--video', '--reps', str(args.reps), env=env)
                for _ in range(args.processes)]
        name = renderer_label(driver, runs[0])
        for screen in ('hall', 'room'):
            row(rows, 'frame_video', f'one frame of the {screen} in the window, {name}',
                median_of(runs, f'{screen}_ms'), median_of(runs, f'{screen}_floor_ms'), 'ms',
                f'memcpy of {runs[0][screen + "_pixels"]} pixels drawn')


def measure_change(args, rows):
    runs = [run_bench(args, 'change') for _ in range(args.changes)]
    row(rows, 'change', 'click on a door to the first frame of an uncached room', median_of(runs, 'change_ms'),
        median_of(runs, 'change_floor_ms'), 'ms', f'decoding its {runs[0]["change_files"]} picture loads again, into fresh memory')
    # The same click against what it cannot do without: its pictures and the start of the sounds the room
    # plays at once (a voice's first second, an effect whole), each decoded again into fresh memory.
    both = statistics.median(run['change_floor_ms'] + run['change_sound_floor_ms'] for run in runs)
    row(rows, 'change_all', 'the same click, against its pictures and sound starts', median_of(runs, 'change_ms'),
        both, 'ms', f'the pictures above and the start of the sounds it plays ({runs[0]["change_sounds"]}, '
        f'{median_of(runs, "change_sound_floor_ms"):.2f} ms), decoded again; of the click, loading its pictures took '
        f'{median_of(runs, "change_pictures_ms"):.2f} ms, opening and decoding its sounds '
        f'{median_of(runs, "change_sounds_ms"):.2f} ms')


def measure_startup(args, rows):
    script = os.path.join(args.work, 'intro.txt')
    with open(script, 'w') as out:
        out.write('wait 60\nkill\n')
    game, empty = [], []
    for _ in range(args.starts):  # interleaved, so that load on the machine hits both alike
        fresh_game(args)
        game.append(wall_seconds([args.tovrik, '--game-dir', args.game_dir, '--headless', script]))
        empty.append(wall_seconds([args.empty]))
    decode = run_bench(args, 'intro-decode')
    empty_ms = statistics.median(empty) * 1000
    floor = empty_ms + decode['intro_decode_ms']
    row(rows, 'startup', 'process start to the intro drawn (headless)', statistics.median(game) * 1000, floor, 'ms',
        f'decoding the intro\'s {decode["intro_files"]} pictures ({decode["intro_decode_ms"]:.1f} ms) + start of an '
        f'empty program with the same libraries ({empty_ms:.1f} ms)')
    rows.append({'row': 'libraries', 'what': 'shared libraries loaded by the game / the empty program',
                 'value': loaded_libraries(args.tovrik), 'floor': loaded_libraries(args.empty), 'ratio': None,
                 'unit': '', 'note': ''})


def measure_idle_and_memory(args, rows):
    memory = run_bench(args, 'memory', '--seconds', '10')
    if args.video:
        for driver in (None, 'software'):
            idle = run_bench(args, 'idle', '--video', '--seconds', str(args.idle_seconds), env=renderer_env(driver))
            name = renderer_label(driver, idle)
            row(rows, 'idle', f'idle on the hall, window, {name}', idle['idle_cpu_percent'], None,
                '% of a core', f'{idle["idle_frames_per_second"]:.1f} frames composed a second'
                if 'idle_frames_per_second' in idle else '')
            row(rows, 'memory', f'memory at the hall, window, {name}', idle['hall_rss_mb'], None, 'MB')
    row(rows, 'memory', 'memory at the hall, headless', memory['hall_rss_mb'], None, 'MB')
    speed = run_bench(args, 'virtual', '--seconds', '60')
    row(rows, 'virtual', 'headless virtual time on the hall', speed['virtual_speed'], None, 'x real time')


def verdict(entry):
    goal = GOALS.get(entry['row'])
    if goal is None:
        return '', ''
    text, limit, kind = goal
    if kind == 'ratio':
        met = entry['ratio'] is not None and entry['ratio'] <= limit
    elif kind == 'max':
        met = entry['value'] <= limit
    else:
        met = entry['value'] >= limit
    return text, 'yes' if met else 'NO'


def print_table(rows, load):
    print(f'load average before / after: {load[0]:.2f} / {load[1]:.2f} on {os.cpu_count()} cores')
    header = f'{"what":<58} {"now":>11} {"floor":>10} {"ratio":>8}  {"goal":<8} met'
    print(header)
    print('-' * len(header))
    for entry in rows:
        goal, met = verdict(entry)
        floor = f'{entry["floor"]:.3f}' if isinstance(entry['floor'], float) else str(entry['floor'] or '')
        ratio = f'{entry["ratio"]:.2f}x' if entry['ratio'] is not None else ''
        value = entry['value']
        value = f'{value:.3f}' if isinstance(value, float) else str(value)
        print(f'{entry["what"]:<58} {value:>11} {floor:>10} {ratio:>8}  {goal:<8} {met}'
              f'{"  (" + entry["unit"] + ")" if entry["unit"] else ""}')
        if entry['note']:
            print(f'{"":<4}{"floor: " if entry["floor"] else ""}{entry["note"]}')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--build', required=True)
    parser.add_argument('--video', action='store_true')
    parser.add_argument('--json', action='store_true')
    parser.add_argument('--reps', type=int, default=200, help='frames per measurement')
    parser.add_argument('--processes', type=int, default=3, help='processes per frame measurement')
    parser.add_argument('--changes', type=int, default=9, help='screen changes (one per process)')
    parser.add_argument('--starts', type=int, default=15, help='start-ups of the game and of the empty program')
    # The doctor blinks at random: ten seconds give a figure that swings by a fifth between runs.
    parser.add_argument('--idle-seconds', type=float, default=30)
    args = parser.parse_args()
    args.bench = os.path.join(args.build, 'tools', 'benchmark', 'tovrik-bench')
    args.empty = os.path.join(args.build, 'tools', 'benchmark', 'tovrik-empty')
    built_game = os.path.join(args.build, 'game')
    with tempfile.TemporaryDirectory(prefix='tovrik-bench-') as work:
        args.work = work
        args.game_dir = os.path.join(work, 'game')
        shutil.copytree(built_game, args.game_dir)
        args.tovrik = os.path.join(args.game_dir, 'tovrik')
        os.environ.setdefault('SDL_AUDIODRIVER', 'dummy')
        load_before = os.getloadavg()[0]
        rows = []
        measure_frames(args, rows)
        measure_change(args, rows)
        measure_startup(args, rows)
        measure_idle_and_memory(args, rows)
        load = (load_before, os.getloadavg()[0])
    if args.json:
        json.dump({'load_average': load, 'cores': os.cpu_count(), 'rows': rows}, sys.stdout, indent=1)
        print()
    else:
        print_table(rows, load)


if __name__ == '__main__':
    main()
