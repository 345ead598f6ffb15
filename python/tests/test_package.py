"""The package as installed: what it exports, its type stub and docstrings."""

import ast
import inspect
from pathlib import Path

import mirrorix


def stub_names():
    stub = Path(mirrorix.__file__).with_name("__init__.pyi")
    tree = ast.parse(stub.read_text(encoding="utf-8"))
    names = set()
    for node in tree.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign) and isinstance(node.target, ast.Name):
            names.add(node.target.id)
    return {name for name in names if not name.startswith("_") or name == "__version__"}


def test_the_stub_declares_what_the_module_exports():
    assert stub_names() == set(mirrorix.__all__)
    assert Path(mirrorix.__file__).with_name("py.typed").exists()


def test_every_export_has_a_docstring():
    assert mirrorix.__doc__
    for name in mirrorix.__all__:
        if name == "__version__":
            continue
        value = getattr(mirrorix, name)
        assert inspect.getdoc(value), name
        for member in vars(value).values() if inspect.isclass(value) else ():
            if callable(member) and not getattr(member, "__name__", "_").startswith("_"):
                assert inspect.getdoc(member), f"{name}.{member.__name__}"
    records = {
        mirrorix.Level: ("title", "model_title", "rows", "width", "height", "solutions", "first_line", "last_line"),
        mirrorix.Solution: ("text", "moves", "first_line"),
        mirrorix.LevelIdentity: ("exact_id", "unique_id", "orientation", "oriented_start"),
        mirrorix.Replay: ("solved", "moves", "pushes", "stopped_at"),
    }
    for record, fields in records.items():
        for field in fields:
            assert getattr(record, field).__doc__, f"{record.__name__}.{field}"
    for field in ("unique_ids", "exact_ids", "orientations", "has_identity"):
        assert getattr(mirrorix.Identities, field).__doc__, field


def test_version_is_the_librarys():
    header = Path(__file__).resolve().parents[2] / "include" / "mirrorix" / "version.h"
    assert f'kVersion = "{mirrorix.__version__}"' in header.read_text(encoding="utf-8")


def test_errors_are_value_errors():
    assert issubclass(mirrorix.Error, ValueError)
    assert mirrorix.Error.__module__ == "mirrorix"
