# Everything comes from the Debian packages in packages.txt.
find_package(Qt6 6.4 REQUIRED COMPONENTS
  Core DBus Gui LinguistTools Multimedia Network OpenGL Qml Quick QuickControls2 Svg Test)
find_package(Boost 1.81 REQUIRED CONFIG COMPONENTS json)
find_package(CLI11 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(spdlog REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(Bullet REQUIRED IMPORTED_TARGET GLOBAL bullet)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET GLOBAL libcurl)
pkg_check_modules(Microhttpd REQUIRED IMPORTED_TARGET GLOBAL libmicrohttpd)
pkg_check_modules(Opus REQUIRED IMPORTED_TARGET GLOBAL opus)
pkg_check_modules(Sodium REQUIRED IMPORTED_TARGET GLOBAL libsodium)
pkg_check_modules(SpeexDsp REQUIRED IMPORTED_TARGET GLOBAL speexdsp)
pkg_check_modules(Toml REQUIRED IMPORTED_TARGET GLOBAL tomlplusplus)
pkg_check_modules(XInput REQUIRED IMPORTED_TARGET GLOBAL xcb xcb-xinput)

if(PIECEMEAL_TESTS)
  find_package(GTest REQUIRED CONFIG)
  include(GoogleTest)
endif()
