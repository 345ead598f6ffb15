"""Builds the extension mirrorix._mirrorix with CMake from the source tree
around this folder: the project is configured as a Release build (-O3,
link-time optimisation) with MIRRORIX_PYTHON=ON and without its tests, the
target mirrorix_python is built (the library's objects with it, compiled
once, and optimised together with the module's own at its link, as the
command line's are), and the extension is copied into the package. The rest of
the package is described in pyproject.toml.

Environment:
  MIRRORIX_CMAKE_BUILD_DIR  the CMake build folder (default: build/cmake-<python
                            version> here); kept between installs, so a second
                            install rebuilds only what changed
  MIRRORIX_CMAKE_BUILD_TREE  instead, a build folder of the project that is
                            already configured with the Python module (such as
                            build/dev, see python/CMakeLists.txt): nothing is
                            configured, the target mirrorix_python is brought
                            up to date there and taken as it is, linked
                            with the library objects that tree built (a
                            Release tree optimises them at the link, a
                            Debug one does not)
  CMAKE_BUILD_PARALLEL_LEVEL  parallel build jobs (default: the processors)
"""

import os
import re
import shutil
import subprocess
import sys
import sysconfig
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent


def project_version():
    """The version include/mirrorix/version.h gives, which CMake checks too."""
    header = (ROOT / "include" / "mirrorix" / "version.h").read_text(encoding="utf-8")
    match = re.search(r'kVersion = "([^"]+)"', header)
    if not match:
        raise RuntimeError(f"no kVersion in {ROOT / 'include/mirrorix/version.h'}")
    return match.group(1)


class CMakeExtension(Extension):
    """An extension that CMake builds as the given target."""

    def __init__(self, name, target):
        super().__init__(name, sources=[])
        self.target = target


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        if not isinstance(ext, CMakeExtension):
            super().build_extension(ext)
            return
        if not (ROOT / "CMakeLists.txt").is_file():
            raise RuntimeError(f"{HERE} builds from the Mirrorix source tree; {ROOT} holds no CMakeLists.txt")
        cmake = shutil.which("cmake")
        if cmake is None:
            raise RuntimeError("cmake is needed to build mirrorix (Debian: apt-get install cmake)")
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        tree = os.environ.get("MIRRORIX_CMAKE_BUILD_TREE")
        if tree:
            build = Path(tree).resolve()
            if not (build / "python" / "CMakeFiles").is_dir():
                raise RuntimeError(f"MIRRORIX_CMAKE_BUILD_TREE={tree} is no build folder configured with the Python module")
        else:
            build = self.configure(cmake)
        subprocess.run([cmake, "--build", str(build), "--target", ext.target, "-j", jobs], check=True)
        built = sorted((build / "python" / "mirrorix").glob("_mirrorix*" + sysconfig.get_config_var("EXT_SUFFIX")))
        if len(built) != 1:
            raise RuntimeError(
                f"expected one extension for this Python ({sys.executable}) in {build / 'python' / 'mirrorix'}, found {built}")
        destination = Path(self.get_ext_fullpath(ext.name))
        destination.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[0], destination)

    def configure(self, cmake):
        """Configures the build folder of this install and returns it."""
        version = sysconfig.get_config_var("py_version_nodot")
        build = Path(os.environ.get("MIRRORIX_CMAKE_BUILD_DIR") or HERE / "build" / f"cmake-{version}").resolve()
        build.mkdir(parents=True, exist_ok=True)
        configure = [
            cmake,
            "-S", str(ROOT),
            "-B", str(build),
            "-DCMAKE_BUILD_TYPE=Release",
            "-DMIRRORIX_PYTHON=ON",
            "-DMIRRORIX_TESTS=OFF",
            "-DMIRRORIX_LIBRARY=ON",
            f"-DPython_EXECUTABLE={sys.executable}",
        ]
        if not (build / "CMakeCache.txt").exists() and shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        subprocess.run(configure, check=True)
        return build


setup(
    version=project_version(),
    ext_modules=[CMakeExtension("mirrorix._mirrorix", target="mirrorix_python")],
    cmdclass={"build_ext": CMakeBuild},
    zip_safe=False,
)
