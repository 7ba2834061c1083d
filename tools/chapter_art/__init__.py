"""Chapter art generated from code: colours, motifs, pictures, wallpapers and the looks of the chapters."""
