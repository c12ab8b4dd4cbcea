// Built in place of the window tests when Qt 6 is not found; it holds no tests.
