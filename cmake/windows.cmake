# Windows: the zip for players (tools/windows.sh zip).
