# The floors of the libraries under src/ as the layer checks judge them (check_layers.sh and
# check_floor_flags.sh import it): TAVO_LIBS of the top-level CMakeLists.txt, lowest first.


def floor_of(floors, folder):
    """The floor of a library folder (its index in floors, the longest floor that holds it); -1 for none."""
    best, length = -1, 0
    for i, lib in enumerate(floors):
        if (folder == lib or folder.startswith(lib + "/")) and len(lib) > length:
            best, length = i, len(lib)
    return best
