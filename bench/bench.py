"""Times the suite's heavy jobs, each in turn with a public tool that does comparable work.

Usage: bench.py <folder of the programs>
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

import inputs

ROUNDS = 5
MEMORY_LIMIT_MB = 16


@dataclass
class Job:
    title: str
    command: str
    yardstick: str
    target: float  # the most that the job may take, in times the yardstick's time
    prepare: Callable[[], object] = lambda: None  # before each round, and not timed


YARDSTICKS = {
    "qdelaunay": "qdelaunay Qt i TI points.qh",
    "gdal_grid": "gdal_grid -q --config GDAL_NUM_THREADS 1 -a linear:radius=0 -txe 0 999 -tye 0 999"
                 " -outsize 1000 1000 -ot Float64 points.csv grid.tif",
    "ogr2ogr": "ogr2ogr -f Memory drawing bigctr.dxf",
}


def measure(command, keys=b""):
    """Seconds, and the peak of resident memory in MB."""
    # A child's peak counts the memory of the process that started it, so a small one must.
    timed = ["/usr/bin/time", "--format=%M", "--output=peak.txt"] + command.split()
    start = time.perf_counter()
    subprocess.run(timed, input=keys, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    return time.perf_counter() - start, int(Path("peak.txt").read_text()) / 1024


def run_suite(command, keys=b""):
    Path("err.log").unlink(missing_ok=True)
    result = measure(command, keys)
    if Path("err.log").read_text().split()[0] != "1":
        sys.exit(f"{command} did not report success")
    return result


def write(name, text):
    Path(name).write_text(text)


def remove(name):
    Path(name).unlink(missing_ok=True)


def set_up_project():
    """Creates the project and its inputs, and makes its folder the current one."""
    os.chdir(subprocess.check_output(["qornew", "bench"], text=True).strip())
    points = inputs.scattered(32000)
    write("bigpnt.txt", inputs.point_file(points))
    write("points.qh", inputs.qhull_file(points))
    write("points.csv", inputs.csv_file(points))
    write("editpnt.txt", inputs.point_file(points[:31000]))
    write("edittin.edx", inputs.edit_commands(1000))
    write("biggcf.dta", f"{inputs.EAST} {inputs.NORTH} {inputs.EAST + 999} {inputs.NORTH + 999} 0 1 1")
    write("bigran.dta", inputs.survey_walk(250, 400))
    write("bigctr.dxf", inputs.contour_drawing(50_000_000))
    write("fence.txt", inputs.concave_fence())

    # The viewer's form is answered once, for 3D faces; later runs accept it as it stands.
    run_suite("qortin bench big")
    run_suite("brovan bench big", keys=b"\t\t\t\t  \t\t\t\t\t\t1\r")


def jobs():
    sections = inputs.sections(1000)
    faults = inputs.faults(5000)

    def new_sections():
        remove("bench.xsb")
        write("bench.xst", sections)

    def new_faults():
        remove("manyflt.bin")
        write("manyflt.txt", faults)

    return [
        Job("qortin: 32000 points", "qortin bench big", "qdelaunay", 0.5),
        Job("brovan: 3D faces and border", "brovan bench big", "qdelaunay", 0.25),
        Job("skelmir: 1000 AP, 1000 AL", "skelmir bench edit", "qdelaunay", 2,
            lambda: run_suite("qortin bench edit")),
        Job("ravlok: 1000 x 1000 nodes", "ravlok bench big 1", "gdal_grid", 1),
        Job("morvat: 100000 points", "morvat bench big", "qdelaunay", 1),
        Job("quendle: 1000 sections", "quendle bench big", "qdelaunay", 2, new_sections),
        Job("ferrow: import 5000 faults", "ferrow bench many 5", "qdelaunay", 1, new_faults),
        Job("ferrow: export 5000 faults", "ferrow bench many 3", "qdelaunay", 1),
        Job("zintar: 50 MB of contours", "zintar bench big", "ogr2ogr", 1),
        Job("tembris: 50 MB of contours", "tembris bench bigctr.dxf cut.dxf fence.txt", "ogr2ogr", 2),
    ]


def compare(job):
    ours, theirs = [], []
    for _ in range(ROUNDS):
        job.prepare()
        ours.append(run_suite(job.command, keys=b"\x04y\r"))  # accepts a form, and a large grid
        theirs.append(measure(YARDSTICKS[job.yardstick]))
    seconds = statistics.median(run[0] for run in ours)
    yardstick = statistics.median(run[0] for run in theirs)
    peak = max(run[1] for run in ours)
    met = seconds <= job.target * yardstick and peak <= MEMORY_LIMIT_MB
    print(f"{job.title:28} {seconds:7.3f}  {job.yardstick:10} {yardstick:7.3f} "
          f"{seconds / yardstick:6.2f} {job.target:7.2f} {peak:8.1f}  {'met' if met else 'MISSED'}",
          flush=True)


def show_growth(title, sizes, command, prepare):
    print(f"\n{title:28} seconds  microseconds each")
    for size in sizes:
        times = []
        for _ in range(ROUNDS):
            prepare(size)
            times.append(run_suite(command)[0])
        seconds = statistics.median(times)
        print(f"{size:28} {seconds:7.3f}  {seconds / size * 1e6:8.2f}", flush=True)


def main():
    os.environ["PATH"] = f"{Path(sys.argv[1]).resolve()}{os.pathsep}{os.environ['PATH']}"
    for name in ("QORDTA", "ACAD", "QOR_FREE_MEMORY"):
        os.environ.pop(name, None)
    with tempfile.TemporaryDirectory() as os.environ["QOR_DRIVES"]:
        set_up_project()
        print(f"{'median of ' + str(ROUNDS):28} seconds  yardstick  seconds  ratio  target  peak MB")
        for job in jobs():
            compare(job)
        show_growth("qortin: points", (2000, 4000, 8000, 16000, 32000), "qortin bench grow",
                    lambda size: write("growpnt.txt", inputs.point_file(inputs.scattered(size))))
        show_growth("ferrow: faults imported", (1250, 2500, 5000), "ferrow bench grow 5",
                    lambda size: (remove("growflt.bin"), write("growflt.txt", inputs.faults(size))))


if __name__ == "__main__":
    main()
