# The country flags and their index, made from the system's flag drawings and its list of ISO 3166-1 codes.
find_path(FLAG_DRAWINGS de.svg PATH_SUFFIXES share/iso-flags-svg/country-4x3 REQUIRED)
find_file(COUNTRY_LIST iso_3166-1.json PATH_SUFFIXES share/iso-codes/json REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${COUNTRY_LIST})

# The client draws flags twice as wide as high. The drawings are 4:3, so each lies in the middle of a clear picture.
set(flag_placement --page-width 128 --page-height 64 --width 80 --height 60 --left 24 --top 2)

# The flag of players who name no country is our own: images/countryflags/default.svg.
set(flag_index "# Each flag's name, then its ISO 3166-1 numeric code.\n\ndefault\n== -1\n")

file(READ ${COUNTRY_LIST} country_list)
string(REGEX MATCHALL "{[^{}]*}" countries "${country_list}")
foreach(country ${countries})
	string(JSON name GET "${country}" alpha_2)
	string(JSON code GET "${country}" numeric)
	string(TOLOWER ${name}.svg drawing)
	# The package gives the U.S. Virgin Islands the flag of the British ones.
	if(name STREQUAL "VI" OR NOT EXISTS ${FLAG_DRAWINGS}/${drawing})
		continue()
	endif()
	add_custom_command(OUTPUT ${DATA_DIR}/countryflags/${name}.png
		COMMAND ${RSVG_CONVERT} ${flag_placement} -o ${DATA_DIR}/countryflags/${name}.png ${FLAG_DRAWINGS}/${drawing}
		COMMAND png_repack ${DATA_DIR}/countryflags/${name}.png
		DEPENDS ${FLAG_DRAWINGS}/${drawing} png_repack VERBATIM)
	data_files(${DATA_DIR}/countryflags/${name}.png)
	math(EXPR code ${code}) # drops the leading zeros
	string(APPEND flag_index "\n${name}\n== ${code}\n")
endforeach()

file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/flag_index.txt CONTENT "${flag_index}")
data_copy(${CMAKE_CURRENT_BINARY_DIR}/flag_index.txt countryflags/index.txt)
