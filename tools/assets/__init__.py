"""Drawing and synthesis code that rebuilds every sprite, sound and font file under assets/."""
