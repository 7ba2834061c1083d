"""The look of every chapter folder: background colour, the colour ramp of its tiles (lightest for 2,
deepest for 2048), the dark ink of its digits, the two colours of its emblem, its two motifs and
its wallpaper scene. Keyed by the folder name that the story file uses."""
from .motifs import (m_apple, m_blossom, m_bubble, m_cactus, m_cloud, m_crown, m_crystal, m_diamond, m_fish,
                     m_flame, m_flower, m_gear, m_gem, m_key, m_lantern, m_leaf, m_moon, m_mountain, m_petal,
                     m_pine, m_pyramid, m_ribbon, m_shell, m_snowflake, m_spark, m_square, m_star, m_sun,
                     m_wave)


def chapter(name, color, ramp, ink, back, motifs, scene):
    return name, {"name": name, "color": color, "ramp": ramp, "ink": ink, "back": back, "motifs": motifs,
                  "scene": scene}


CHAPTERS = dict([
    chapter("tutorial", "f3e9dc", ["f6e7c8", "f2c98f", "e99a5b", "c9684a"], "4a3526", ["c9684a", "8c4a35"],
            [m_square], "workshop"),
    # Act 1: the tile road.
    chapter("f40", "fdf2d0", ["fff4b8", "ffd36b", "f7a24b", "e9604a", "b8325a"], "4b2a14", ["f7a24b", "d9604a"],
            [m_sun, m_flower], "meadow"),
    chapter("f41", "d8f1f2", ["d9f6ef", "8fe0d3", "3fb8c0", "1f7fa8", "1c3f7a"], "113542", ["1f7fa8", "1c3f7a"],
            [m_wave, m_bubble], "bay"),
    chapter("f42", "f9e4d6", ["ffe9c2", "ffc26b", "f08a3e", "d0423b", "7e2550"], "4a1c20", ["d0423b", "7e2550"],
            [m_lantern, m_diamond], "market"),
    chapter("f43", "e3f0ea", ["e8f6ee", "b7e2c3", "6fbf8e", "2f8a62", "1b4d3e"], "163a2d", ["2f8a62", "1b4d3e"],
            [m_pine, m_snowflake], "pines"),
    # Act 2: wind and stone. Apples ripen from green to red as the tiles grow.
    chapter("f45", "f4f1d8", ["f3f8d6", "cfe39a", "9cc25a", "f2b53a", "d9572f", "8f2a2a"], "3a2a12", ["9cc25a", "8f2a2a"],
            [m_apple, m_leaf], "orchard"),
    chapter("f46", "f6ecd6", ["fbf0d9", "efd39b", "d9a066", "9c6b4e", "3d6b6b"], "3b2a1c", ["d9a066", "3d6b6b"],
            [m_cactus, m_pyramid], "dunes"),
    chapter("f47", "e4ecf7", ["eef4fb", "c4d6ec", "8aa9d2", "5677a8", "2c3f66"], "1f2d4a", ["5677a8", "2c3f66"],
            [m_cloud, m_mountain], "peaks"),
    chapter("f48", "fbe8ee", ["fff0f4", "fbc8d6", "f28fae", "d45a86", "8e2e5c"], "4a1a30", ["f28fae", "8e2e5c"],
            [m_blossom, m_petal], "blossom"),
    chapter("f49", "ece0f3", ["fde8ff", "f2b3f0", "d673d9", "9a3fb0", "4a1e6b"], "3a1450", ["9a3fb0", "4a1e6b"],
            [m_crystal, m_gem], "caves"),
    # Act 3: fire and starlight. Forge metal turns from grey to ember as the tiles grow; the citadel's gold gives
    # way to royal blue from 128 on.
    chapter("f50", "ece6e2", ["ecebe8", "bdb6b0", "857c76", "c4532a", "f08a24"], "2a1c18", ["857c76", "c4532a"],
            [m_flame, m_gear], "forge"),
    chapter("f51", "e0e8f2", ["ffe6dc", "ffb49a", "f4755f", "b8405e", "2a2d6b"], "2a1a2e", ["f4755f", "2a2d6b"],
            [m_fish, m_shell], "reef"),
    chapter("f52", "dfe9ee", ["f4ffd6", "c8f27a", "62d39a", "4a6fc4", "3a2672"], "1d2b3c", ["62d39a", "3a2672"],
            [m_spark, m_ribbon], "aurora"),
    chapter("f53", "f6f0dc", ["fbfaf5", "f8efc8", "f3e2a6", "eed27e", "e8c35c", "e2b54a", "7f9ad6", "5f80c8",
                             "3f64b5", "2d4889", "1b2a5e"], "2a2410", ["e2b54a", "1b2a5e"],
            [m_crown, m_key], "citadel"),
    # The endless night at the end of the story.
    chapter("f44", "e6e2f5", ["ece6ff", "c6b5f2", "9781dd", "5e4bb3", "2c2466"], "241c4a", ["5e4bb3", "2c2466"],
            [m_star, m_moon], "night"),
])
