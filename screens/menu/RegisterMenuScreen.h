#pragma once

// Makes the chapter map's component known to scene files ({"type": "MenuScene"}).
void RegisterMenuScreen();
