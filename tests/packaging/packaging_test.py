#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Builds the Debian package from the built tree (cpack into a temporary
# folder) and checks it with the tools a Debian system uses on it; also
# checks an install into a prefix such as /usr/local.
import argparse
import gzip
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "examples"))
import host_build  # noqa: E402

ARGS = None

PROGRAMS = ["quorvel", "qvl", "qvl-view"]
PROGRAM_DIR = "opt/Marrowfen/appQuorvel"
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
DESKTOP = "usr/share/applications/example.marrowfen.Quorvel.desktop"
MIME_TYPE = "application/x-quorvel-help"

# Below share/ in both layouts.
SHARED_DATA = {
    "applications/example.marrowfen.Quorvel.desktop",
    "mime/packages/quorvel.xml",
    "metainfo/example.marrowfen.Quorvel.metainfo.xml",
    "icons/hicolor/scalable/apps/quorvel.svg",
    "doc/quorvel/copyright",
    *(f"icons/hicolor/{s}x{s}/apps/quorvel.png" for s in ICON_SIZES),
    *(f"man/man1/{p}.1.gz" for p in PROGRAMS),
}

# The viewer library in LIBDIR, its header below INCLUDEDIR and its CMake
# package in CMAKEDIR; the targets file of the build's configuration is
# left to without_configuration_targets.
def viewer_library_files(libdir, includedir, cmakedir):
    major, minor, _ = ARGS.version.split(".")
    soversion = f"{major}.{minor}" if major == "0" else major
    return {
        f"{libdir}/libquorvelviewer.so",
        f"{libdir}/libquorvelviewer.so.{soversion}",
        f"{libdir}/libquorvelviewer.so.{ARGS.version}",
        f"{includedir}/quorvel/viewer.h",
        *(f"{cmakedir}/QuorvelViewer{name}.cmake"
          for name in ["Config", "ConfigVersion", "Targets"]),
    }


def without_configuration_targets(files):
    """files less the one targets file of the build's configuration
    (QuorvelViewerTargets-relwithdebinfo.cmake, say), which must be there."""
    found = {f for f in files if "/cmake/QuorvelViewer/QuorvelViewerTargets-" in f}
    assert len(found) == 1, found
    return files - found


PACKAGE_FILES = {
    *(f"{PROGRAM_DIR}/{p}" for p in PROGRAMS),
    f"{PROGRAM_DIR}/appQuorvel.qvl",
    *(f"usr/bin/{p}" for p in PROGRAMS),
    *(f"usr/share/{f}" for f in SHARED_DATA),
    "usr/share/doc/quorvel/changelog.gz",
    "usr/share/lintian/overrides/quorvel",
}

PREFIX_FILES = {
    *(f"bin/{p}" for p in PROGRAMS),
    "share/quorvel/appQuorvel.qvl",
    *(f"share/{f}" for f in SHARED_DATA),
}


def run(*command, env=None, check=True):
    result = subprocess.run(command, capture_output=True, text=True, env=env)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(command)} exited {result.returncode}:\n{result.stdout}{result.stderr}")
    return result


def files_below(root):
    """Every file and link below root, as paths relative to it."""
    return {str(p.relative_to(root)) for p in Path(root).rglob("*") if p.is_symlink() or not p.is_dir()}


def png_size(path):
    data = Path(path).read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", data[16:24])


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="quorvel-packaging-")
        cls.work = Path(cls.tmp.name)
        run(ARGS.cpack, "-G", "DEB", "--config", str(Path(ARGS.build_dir) / "CPackConfig.cmake"),
            "-B", str(cls.work / "out"))
        arch = run("dpkg", "--print-architecture").stdout.strip()
        cls.deb = cls.work / "out" / f"quorvel_{ARGS.version}_{arch}.deb"
        cls.arch = arch
        cls.multiarch = run("dpkg-architecture", "-qDEB_HOST_MULTIARCH").stdout.strip()
        cls.root = cls.work / "root"
        if cls.deb.exists():
            run("dpkg-deb", "-x", str(cls.deb), str(cls.root))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def setUp(self):
        self.assertTrue(self.deb.exists(), f"cpack did not write {self.deb.name}: {os.listdir(self.work / 'out')}")

    def test_control_fields(self):
        fields = dict(line.split(": ", 1) for line in
                      run("dpkg-deb", "-f", str(self.deb)).stdout.splitlines() if ": " in line)
        self.assertEqual(fields["Package"], "quorvel")
        self.assertEqual(fields["Version"], ARGS.version)
        self.assertEqual(fields["Architecture"], self.arch)
        self.assertEqual(fields["Section"], "editors")
        self.assertIn("<", fields["Maintainer"])
        # Computed from the binaries by dpkg-shlibdeps, and the SVG plugins
        # the icon needs at run time.
        for library in ["libqt6widgets6", "libqt6core6", "libc6", "libqt6svg6", "libhunspell-1.7-0"]:
            self.assertIn(library, fields.get("Depends", ""))
        # The spelling check marks words only with a dictionary installed.
        self.assertIn("hunspell-en-us | hunspell-dictionary", fields.get("Recommends", ""))

    def test_recommends_the_faces_the_layouts_are_measured_in(self):
        # The print layout's "Courier New" and the windows' and the About
        # box's "Arial" (with "Liberation Sans" behind "MS Sans Serif") are
        # drawn in their metric-compatible Liberation faces: the package that
        # holds each face fontconfig gives for them must be recommended.
        fields = dict(line.split(": ", 1) for line in
                      run("dpkg-deb", "-f", str(self.deb)).stdout.splitlines() if ": " in line)
        recommended = {part.split()[0] for part in fields.get("Recommends", "").split(",") if part.strip()}
        for face, metric_twin in [("Courier New", "Liberation Mono"), ("Arial", "Liberation Sans")]:
            family, path = run("fc-match", "--format=%{family[0]}|%{file}", face).stdout.split("|", 1)
            self.assertEqual(family, metric_twin, f"{face} is drawn in {family} ({path}) here")
            owner = run("dpkg", "-S", os.path.realpath(path)).stdout.split(":", 1)[0]
            self.assertIn(owner, recommended, f"{face}: {path} comes from {owner}")

    def test_programs_speak_the_users_language(self):
        # The translations are built into the programs; Qt's own catalogues,
        # for its standard buttons and dialogs, come with a recommended package.
        env = {key: value for key, value in os.environ.items() if key not in ("LC_ALL", "LANGUAGE")}
        env["LANG"] = "de_DE.UTF-8"
        for program, start in [("qvl", "Aufruf:\n"), ("quorvel", "Aufruf: quorvel "), ("qvl-view", "Aufruf: qvl-view ")]:
            out = run(str(self.root / PROGRAM_DIR / program), "--help", env=env).stdout
            self.assertTrue(out.startswith(start), f"{program}: {out}")
        fields = dict(line.split(": ", 1) for line in
                      run("dpkg-deb", "-f", str(self.deb)).stdout.splitlines() if ": " in line)
        self.assertIn("qt6-translations-l10n", fields.get("Recommends", ""))

    def test_file_list(self):
        expected = PACKAGE_FILES | viewer_library_files(f"{PROGRAM_DIR}/lib", "usr/include",
                                                        f"usr/lib/{self.multiarch}/cmake/QuorvelViewer")
        self.assertEqual(without_configuration_targets(files_below(self.root)), expected)
        for program in PROGRAMS:
            installed = self.root / PROGRAM_DIR / program
            self.assertTrue(os.access(installed, os.X_OK), program)
            self.assertIn("ELF", run("file", "-b", str(installed)).stdout)
            link = self.root / "usr/bin" / program
            self.assertTrue(link.is_symlink(), link)
            # From /usr to /opt: an absolute link, to the program in the package.
            self.assertEqual(os.readlink(link), f"/{PROGRAM_DIR}/{program}")

    def test_changelog_names_the_version(self):
        with gzip.open(self.root / "usr/share/doc/quorvel/changelog.gz", "rt") as f:
            first = f.readline()
        self.assertTrue(first.startswith(f"quorvel ({ARGS.version}) "), first)

    def test_desktop_entry(self):
        result = run("desktop-file-validate", str(self.root / DESKTOP), check=False)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        entry = dict(line.split("=", 1) for line in (self.root / DESKTOP).read_text().splitlines() if "=" in line)
        self.assertEqual(entry["Exec"], "quorvel %f")
        self.assertIn(MIME_TYPE, entry["MimeType"].split(";"))
        self.assertEqual(entry["Icon"], "quorvel")

    def test_icons_have_their_folders_sizes(self):
        for size in ICON_SIZES:
            png = self.root / f"usr/share/icons/hicolor/{size}x{size}/apps/quorvel.png"
            self.assertEqual(png_size(png), (size, size), png)

    def test_mime_type_registers_qvl(self):
        data = self.work / "mime-data"
        (data / "mime/packages").mkdir(parents=True)
        shutil.copy(self.root / "usr/share/mime/packages/quorvel.xml", data / "mime/packages")
        run("update-mime-database", str(data / "mime"))
        self.assertIn(f"50:{MIME_TYPE}:*.qvl", (data / "mime/globs2").read_text().splitlines())

        # GIO looks the type up as a file manager does, in the database just
        # built only (and never through a session's services).
        home = self.work / "mime-home"
        home.mkdir()
        env = {"PATH": os.environ["PATH"], "HOME": str(home), "XDG_DATA_HOME": str(home),
               "XDG_DATA_DIRS": str(data), "GIO_USE_VFS": "local"}
        samples = self.work / "mime-samples"
        samples.mkdir()
        own_help = (self.root / PROGRAM_DIR / "appQuorvel.qvl").read_bytes()
        cases = {"sample.qvl": MIME_TYPE, "SAMPLE.QVL": MIME_TYPE, "sample.qvl.txt": "text/plain"}
        for name, expected in cases.items():
            (samples / name).write_bytes(own_help if name != "sample.qvl.txt" else b"plain text\n")
            out = run("gio", "info", "-a", "standard::content-type", str(samples / name), env=env).stdout
            self.assertIn(f"standard::content-type: {expected}\n", out, name)

    def test_man_pages_render_without_warnings(self):
        for program in PROGRAMS:
            page = self.root / f"usr/share/man/man1/{program}.1.gz"
            result = run("man", "--warnings", "-l", str(page), env={**os.environ, "MANWIDTH": "80"}, check=False)
            self.assertEqual((result.returncode, result.stderr), (0, ""), program)
            self.assertIn("SYNOPSIS", result.stdout)
            self.assertIn(f"Quorvel {ARGS.version}", result.stdout)
            for option in ["--help", "--version"]:
                self.assertIn(option, result.stdout, program)

    def test_metainfo_validates(self):
        metainfo = self.root / "usr/share/metainfo/example.marrowfen.Quorvel.metainfo.xml"
        run("appstreamcli", "validate", "--no-net", str(metainfo))
        self.assertIn(f'<release version="{ARGS.version}"', metainfo.read_text())

    def test_lintian_reports_no_errors(self):
        result = run("lintian", "--fail-on", "error", str(self.deb), check=False)
        errors = [line for line in result.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual((result.returncode, errors), (0, []), result.stdout + result.stderr)

    def test_dpkg_installs_and_removes_it_in_a_throwaway_root(self):
        root = self.work / "dpkg-root"
        admin = root / "var/lib/dpkg"
        for sub in ["updates", "info"]:
            (admin / sub).mkdir(parents=True)
        (admin / "status").touch()
        dpkg = ["dpkg", f"--root={root}", "--log=/dev/null", "--force-depends"]
        run(*dpkg, "-i", str(self.deb))
        self.assertIn("Status: install ok installed", run(*dpkg, "-s", "quorvel").stdout)
        self.assertEqual({f for f in files_below(root) if not f.startswith("var/")}, files_below(self.root))
        run(*dpkg, "--purge", "quorvel")
        self.assertEqual({f for f in files_below(root) if not f.startswith("var/")}, set())

    def test_shlibs_names_the_package_for_the_viewer_library(self):
        control = self.work / "control"
        run("dpkg-deb", "-e", str(self.deb), str(control))
        major, minor, _ = ARGS.version.split(".")
        soversion = f"{major}.{minor}" if major == "0" else major
        self.assertEqual((control / "shlibs").read_text(),
                         f"libquorvelviewer {soversion} quorvel (>= {ARGS.version})\n")

    def test_example_host_builds_against_the_package(self):
        # The unpacked package as the prefix: its CMake package in /usr finds
        # the library in the program folder below /opt. The /usr/bin links
        # point into the machine's /opt, so qvl is taken from the package's
        # program folder.
        build = host_build.build_example(ARGS.cmake, self.work, self.root / "usr", ARGS.generator,
                                         program_path=self.root / PROGRAM_DIR)
        library = self.root / PROGRAM_DIR / "lib/libquorvelviewer.so"
        self.assertEqual(host_build.exported_symbols(library), host_build.PUBLIC_SYMBOLS)
        result = host_build.press_f1(build, "printing")
        self.assertEqual((result.returncode, result.stdout), (0, host_build.HELP_CASES["printing"]), result.stderr)

    def test_installed_copy_keeps_its_settings_in_the_config_folder(self):
        # Only a copy whose folder is exactly /opt/Marrowfen/appQuorvel/ counts
        # as installed: the unpacked /opt is mounted over /opt in a private
        # mount namespace, so the machine's own /opt stays as it is.
        probe = run("unshare", "--mount", "--propagation", "private", "true", check=False)
        if probe.returncode != 0:
            self.skipTest(f"no private mount namespace here: {probe.stderr.strip()}")
        config = self.work / "config"
        shot = self.work / "window.png"
        env = {**os.environ, "QT_QPA_PLATFORM": "offscreen", "XDG_CONFIG_HOME": str(config),
               "XDG_RUNTIME_DIR": str(self.work / "runtime")}
        (self.work / "runtime").mkdir(mode=0o700)
        script = ('mount --bind "$1/opt" /opt && "$1/usr/bin/qvl" info /opt/Marrowfen/appQuorvel/appQuorvel.qvl '
                  '&& "$1/usr/bin/quorvel" --screenshot "$2"')
        result = run("unshare", "--mount", "--propagation", "private", "sh", "-c", script, "sh",
                     str(self.root), str(shot), env=env)
        self.assertIn('help title "Quorvel Help"', result.stdout)
        self.assertTrue(shot.exists(), result.stdout + result.stderr)
        # The installed quorvel made its data folder in the user's configuration folder.
        self.assertTrue((config / "Marrowfen/appQuorvel").is_dir(), result.stdout + result.stderr)


class PrefixInstall(unittest.TestCase):
    def test_programs_in_bin_and_data_below_share(self):
        with tempfile.TemporaryDirectory(prefix="quorvel-install-") as tmp:
            prefix = Path(tmp) / "usr/local"
            run(ARGS.cmake, "--install", ARGS.build_dir, "--prefix", str(prefix))
            expected = PREFIX_FILES | viewer_library_files("lib", "include", "lib/cmake/QuorvelViewer")
            self.assertEqual(without_configuration_targets(files_below(prefix)), expected)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--generator", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], "-v", *rest])
