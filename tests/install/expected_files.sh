# What an install of BUILD_DIR holds under its prefix, one path a line: talmo_expected_files BUILD_DIR
talmo_expected_files() {
  local build=$1
  printf '%s\n' bin/talmo bin/talmo-headless \
    share/man/man1/talmo.1.gz share/man/man1/talmo-headless.1.gz \
    share/applications/talmeron.desktop share/mime/packages/talmeron.xml \
    share/metainfo/org.talmeron.talmeron.metainfo.xml \
    share/doc/talmeron/README.md share/doc/talmeron/LICENSE share/doc/talmeron/NOTICE
  local size
  for size in 16 32 48 64 128 256; do echo "share/icons/hicolor/${size}x${size}/apps/talmeron.png"; done
  # talmo-pilot and its page come with the program.
  if [ -n "$(find "$build/src" -maxdepth 2 -name talmo-pilot -type f 2>/dev/null)" ]; then
    printf '%s\n' bin/talmo-pilot share/man/man1/talmo-pilot.1.gz
  fi
}
