// Translation unit for a window library whose folder has no sources yet.
