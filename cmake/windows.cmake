# Windows: placeholder, filled by the packaging step.
