# The one font of the interface, taken from the system.
find_file(DEJAVU_SANS DejaVuSans.ttf PATH_SUFFIXES share/fonts/truetype/dejavu REQUIRED)
data_copy(${DEJAVU_SANS} fonts/DejaVuSans.ttf)
