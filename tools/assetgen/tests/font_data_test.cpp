// filled in with the fonts
