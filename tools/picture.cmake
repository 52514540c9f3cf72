# Sets TALMO_TITLE_PICTURE_CPP to the generated source that holds title.gif's bytes.
set(TALMO_TITLE_PICTURE_CPP "")
