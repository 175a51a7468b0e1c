// igry_assets holds only Qt resources; CMake needs one source file for the library.
